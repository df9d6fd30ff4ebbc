// The control tables of generated panels, in the started program: a grid's columns in its
// column table, declarations and bindings (each script compiled by the resource compiler,
// each source by the C++ compiler); the labels the control tables name become the panel's
// label usage triples; a library panel keeps its model unchanged with fixed ids on.
#include "program/tests/cppsyntax.h"
#include "program/tests/panelfnfixture.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/prop/jnsvalues.h"
#include "platform/ryutil/jncontainer.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/ryquerystoremgr.h"

#include <set>
#include <string>
#include <vector>

namespace {
int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    // Moves on by the length of the match, so overlapping matches count once; the part must not be
    // empty, or the position would stand still.
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

class CtrlTablesTest : public PanelFunctionTest {
protected:
    std::string Script(const char* pszFile) { return ReadFileBytes(WinC() + "/" + pszFile + ".rc"); }
    std::string Source(const char* pszFile) { return ReadFileBytes(WinC() + "/" + pszFile + ".cpp"); }
    void ExpectCompiles(const char* pszFile)
    {
        const std::string strFile = WinC() + "/" + pszFile + ".cpp";
        const CppSyntaxResult result = CheckCppSyntax(strFile);
        EXPECT_TRUE(result.ok()) << strFile << "\n" << result.strOutput << "\n" << ReadFileBytes(strFile);
    }
    JnObj* Field(const char* pszName, const char* pszType, const char* pszLength, const char* pszPCType = nullptr)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, ModelObjects::Obj(pszLength, pk_TYPE_Number));
        // Without a C type the link is left out altogether, so the generator has to choose from
        // the field's type and length alone.
        if (pszPCType) ModelObjects::Trp(pField, pk_VERB_FldCSys, System(pszPCType));
        return pField;
    }
    // The element of the type showing the field, in the generator's layout.
    static JnPnlElem* ElementOf(JnWinCPPGenerator& gen, PElemType eType, JnObj* pField)
    {
        // A generator without a panel, or a panel without a layout, gives null here rather than a
        // failed test; callers that use the element have to be sure it exists.
        JnPanel* pLayout = gen.pkGetGenPnl() ? gen.pkGetGenPnl()->pkGetLayout() : nullptr;
        if (!pLayout) return nullptr;
        JnPnlFilterAll filter;
        JnContainer<JnPnlElem> all;
        pLayout->iGetCtElementDeep(all, &filter);
        for (JnPnlElem* p : all) {
            if (p->eGetType() != eType) continue;
            std::unique_ptr<JnStoreValue> v = p->ReadValue(4);
            // The cast gives null for an absent value as well as for one that is not an object, so
            // elements without a field are passed over. The first element that fits is returned,
            // even if the field is shown again further on.
            auto* pObj = dynamic_cast<JnSvJnObj*>(v.get());
            if (pObj && pObj->pobjGetObj() == pField) return p;
        }
        return nullptr;
    }
    static std::set<JnObj*> OwnTargets(JnObj* pSource, JnVerb* pVerb)
    {
        // A set, so neither the order of the triples nor a repeated target matters to the
        // comparison. Triples that are not stored or not visible are left out.
        std::set<JnObj*> targets;
        for (JnTriple* p = pSource->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pVerb && p->fIsStored() && p->fIsVisible(0, nullptr))
                targets.insert(p->pobjGetTarget());
        return targets;
    }
};
} // namespace

// A grid of four columns: a varying character column is 256 long, a fixed decimal one 56,
// a check box column has its kind; a column that does not exist is in neither the count nor
// the rows. The columns are declared with "gr" and bound under the grid after its LoadFields.
TEST_F(CtrlTablesTest, AGridsColumnTableCountsItsExistingColumnsAndTheyAreBoundUnderIt)
{
    JnObj* pNote = Field("Line Note", "Character", "300", "Varying");
    JnObj* pPrice = Field("Line Price", "Numeric", "9", "Fixed_decimal");
    JnObj* pShipped = Field("Line Shipped", "Character", "1");
    JnObj* pGone = Field("Line Gone", "Character", "5");
    JnObj* pFunction = PanelFunction("Edit Lines", "EditLine", 3, [&](JnPanel* p) {
        JnPnlElem* pGrid = Add(p, 3, "Lines");
        EXPECT_TRUE(pGrid->fSetPropertyValue(45, LONG{1}));
        for (JnObj* pField : {pNote, pPrice, pShipped, pGone}) {
            JnPnlElem* pColumn = JnPEField::pkCreateField(pGrid, pField);
            // A fatal assertion in this lambda ends only the lambda, and the test goes on with a
            // panel that is partly filled; the recorded failure still marks the test.
            ASSERT_NE(pColumn, nullptr);
            EXPECT_EQ(pColumn->eGetType(), 47);
            // The column's kind follows its data control's style: 4 an edit, 3 a check box.
            JnPnlElem* pData = pColumn->pkGetElementByType(37);
            ASSERT_NE(pData, nullptr);
            EXPECT_TRUE(pData->fSetPropertyValue(61, LONG{pField == pShipped ? 3 : 4}));
            // Setting property 7 to 0 is what makes this column count as not existing. The column
            // stays in the layout, so the generator has to leave it out by itself.
            if (pField == pGone) {
                EXPECT_TRUE(pColumn->fSetPropertyValue(7, LONG{0}));
            }
        }
    });
    JnWinCPPGenerator gen(pFunction);
    ASSERT_NE(gen.pkGetGenPnl(), nullptr);
    // The view has to be asked for by its layout element, so the grid is first looked up by its
    // type among the panel's controls. The panel was given a single grid, so the last match is the
    // right one.
    JnPnlElem* pGridElem = nullptr;
    for (JnPnlElem* p : gen.pkGetGenPnl()->rkGetControls())
        if (p->eGetType() == 3) pGridElem = p;
    ASSERT_NE(pGridElem, nullptr);
    JnGenPnlElem* pGrid = gen.pkGetGenPnlElem(pGridElem);
    ASSERT_EQ(pGrid->eGetCtrlType(), JnGenPnlElem::CT_GRID);
    JnGenPnlElem* pNoteView = gen.pkGetGenPnlElem(ElementOf(gen, 47, pNote));
    JnGenPnlElem* pPriceView = gen.pkGetGenPnlElem(ElementOf(gen, 47, pPrice));
    ASSERT_NE(pNoteView, nullptr);
    ASSERT_NE(pPriceView, nullptr);
    EXPECT_EQ(pNoteView->eGetCtrlType(), JnGenPnlElem::CT_EDIT);
    EXPECT_TRUE(pNoteView->fSubFileElement());
    // The views were taken from this same generator, so the ids and names they hold are those to
    // look for in the script and the source below.
    ExpectOnlyTheDiagramMissing(gen);

    const std::string str = Script("EditLine");
    // The grid's id in front of "RCDATA" leads to its own table. The cut at the next "END" line
    // keeps rows of later tables from satisfying the checks that follow.
    const size_t iTable = str.find(std::to_string(pGrid->iGetId()) + " RCDATA\nBEGIN\n    /* Control: ");
    ASSERT_NE(iTable, std::string::npos) << str;
    const std::string strTable = str.substr(iTable, str.find("\nEND\n", iTable) - iTable);
    EXPECT_NE(strTable.find("    0xABCD1234L, /* Check */\n    3,\n"), std::string::npos) << strTable;
    // This remark stands once in each row, so 3 confirms the row count against the number in the
    // table's head: four columns less the one that does not exist.
    EXPECT_EQ(iCount(strTable, "/* Drop Height */"), 3) << strTable;
    EXPECT_NE(strTable.find("99/* Data Class */,\n    99/* Data Type */,\n    256/* Field Length */,\n"),
              std::string::npos)
        << "the varying character column\n"
        << strTable;
    EXPECT_NE(strTable.find("110/* Data Class */,\n    102/* Data Type */,\n    56/* Field Length */,\n"),
              std::string::npos)
        << "the fixed decimal column\n"
        << strTable;
    EXPECT_NE(strTable.find("    110/* Data Class */,\n    105/* Data Type */,\n    0/* Field Length */,\n    "
                            "107/* Control Type */,\n"),
              std::string::npos)
        << "the check box column\n"
        << strTable;
    EXPECT_EQ(strTable.find("Line Gone"), std::string::npos) << strTable;
    // Three rows have two gaps between them, so a comma that leads to another row occurs twice;
    // the last row has no such successor.
    EXPECT_EQ(iCount(strTable, "/* Column headings */,\n    /* Control: "), 2) << "rows are parted by commas";
    EXPECT_NE(str.find("    RY_CTRL_TYPE_GRID_EDIT, /* Control Type */"), std::string::npos) << str;
    EXPECT_NE(str.find("    RY_CTRL_TYPE_GRID_EDIT_FIXEDDEC, /* Control Type */"), std::string::npos) << str;
    EXPECT_NE(str.find("    RY_CTRL_TYPE_GRID_CHECK, /* Control Type */"), std::string::npos) << str;
    ExpectScriptCompiles("EditLine");

    const std::string strSource = Source("EditLine");
    // The implementation name links the parts of the source: the same name has to appear in the
    // declaration and again in the binding.
    const std::string strNote = pNoteView->pszGetImplName();
    EXPECT_NE(strSource.find("    pgr" + std::string(pNoteView->pszGetClass()) + " " + strNote + "; "),
              std::string::npos)
        << strSource;
    const size_t iLoad = strSource.find(std::string(pGrid->pszGetImplName()) + " -> LoadFields(" +
                                        std::to_string(pGrid->iGetId()) + ");\n");
    const size_t iBind = strSource.find("    " + strNote + " = (pgr");
    ASSERT_NE(iLoad, std::string::npos) << strSource;
    ASSERT_NE(iBind, std::string::npos) << strSource;
    // The positions in the text stand for the order at run time: the grid loads its fields first,
    // and the columns are bound to it afterwards.
    EXPECT_LT(iLoad, iBind);
    // Searching from the binding onwards keeps an earlier mention of the grid in the source from
    // passing for the parent argument.
    EXPECT_NE(strSource.find(", " + std::string(pGrid->pszGetImplName()) + "); /* ", iBind), std::string::npos)
        << "bound with the grid as parent";
    ExpectCompiles("EditLine");
}

// With usage triples on, the labels the control tables name are the panel's label triples:
// a label shown twice is one triple, a label no longer shown loses its triple; with the
// option off the triples stay as they are.
TEST_F(CtrlTablesTest, TheLabelsOfTheControlTablesAreThePanelsLabelUsageTriples)
{
    JnObj* pName = Field("Customer Label Name", "Character", "30");
    JnObj* pCity = Field("Customer Label City", "Character", "20");
    // This label serves twice, as the left label of the name and as the right label of the city.
    // That lets the test see both that it gives one triple and that it outlives the removal of one
    // of its uses.
    JnObj* pLeft = ModelObjects::Obj("Name:", pk_TYPE_Label);
    ModelObjects::Trp(pName, pk_VERB_FldLeftLbl, pLeft);
    JnObj* pTop = ModelObjects::Obj("Where", pk_TYPE_Label);
    ModelObjects::Trp(pCity, pk_VERB_FldTopLbl, pTop);
    ModelObjects::Trp(pCity, pk_VERB_FldRightLbl, pLeft);
    JnObj* pFunction = PanelFunction("Edit Labels", "EditLbl", 3, [&](JnPanel* p) {
        JnPnlElem* pRegion = Add(p, 3, "Customer");
        for (JnObj* pField : {pName, pCity}) {
            JnPnlElem* pElem = JnPEField::pkCreateField(pRegion, pField);
            ASSERT_NE(pElem, nullptr);
            // The city gets its two label elements added by hand; the name gets one only if
            // creating the field did not already bring it.
            if (pField == pCity) {
                Add(pElem, 40);
                Add(pElem, 41);
            } else if (!pElem->pkGetElementByType(39)) {
                Add(pElem, 39);
            }
        }
    });
    // The fixture keeps the panels it makes, and the last one belongs to the function just
    // created.
    JnObj* pPanel = m_panels.back();
    WriteBuild("Generate Usage Triples=1\n");
    ExpectOnlyTheDiagramMissing(pFunction);
    EXPECT_EQ(OwnTargets(pPanel, pk_VERB_PnlUsesLbl), (std::set<JnObj*>{pLeft, pTop}));
    ExpectScriptCompiles("EditLbl");

    // The city's labels taken off the panel: its top label is used no more.
    JnPanel* pLayout = static_cast<JnPnlObj*>(pPanel)->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pLayout, nullptr);
    {
        JnPnlFilterAll filter;
        JnContainer<JnPnlElem> all;
        pLayout->iGetCtElementDeep(all, &filter);
        // The elements are collected first and deleted afterwards, so the loop does not come upon
        // one that a deletion has already taken away.
        std::vector<JnPnlElem*> gone;
        for (JnPnlElem* p : all) {
            // A label element is recognised by the field of its parent, since the parent holds the
            // object in property 4. The topmost element has no parent and is passed over.
            std::unique_ptr<JnStoreValue> v = p->pkGetParent() ? p->pkGetParent()->ReadValue(4) : nullptr;
            auto* pObj = dynamic_cast<JnSvJnObj*>(v.get());
            if ((p->eGetType() == 40 || p->eGetType() == 41) && pObj && pObj->pobjGetObj() == pCity) gone.push_back(p);
        }
        EXPECT_FALSE(gone.empty());
        for (JnPnlElem* p : gone) EXPECT_TRUE(p->pkGetParent()->fDelete(p, 1));
    }
    // The save comes before the data instance is given up, because the next generation has to see
    // the changed layout in the panel.
    ASSERT_TRUE(pLayout->fSave(6));
    static_cast<JnPnlObj*>(pPanel)->DeleteDataInstance(1);

    // With the option off the generation must not touch the triples: both labels are still there
    // although the city's elements have already gone.
    WriteBuild("");
    ExpectOnlyTheDiagramMissing(pFunction);
    EXPECT_EQ(OwnTargets(pPanel, pk_VERB_PnlUsesLbl), (std::set<JnObj*>{pLeft, pTop})) << "option off: untouched";
    WriteBuild("Generate Usage Triples=1\n");
    ExpectOnlyTheDiagramMissing(pFunction);
    // Once the option is on again the difference shows: the top label has lost its last use, while
    // the left one is still shown by the name and keeps its triple.
    EXPECT_EQ(OwnTargets(pPanel, pk_VERB_PnlUsesLbl), (std::set<JnObj*>{pLeft}));
}

// With usage triples on, the help topics the panel's tables carry are its topic usage
// triples; a topic no element names any more loses its triple.
TEST_F(CtrlTablesTest, TheHelpTopicsOfThePanelsElementsAreItsTopicUsageTriples)
{
    JnObj* pName = Field("Customer Help Name", "Character", "30");
    JnObj* pCity = Field("Customer Help City", "Character", "20");
    JnObj* pNameHelp = ModelObjects::Obj("Customer Name Help", pk_TYPE_Topic);
    JnObj* pCityHelp = ModelObjects::Obj("Customer City Help", pk_TYPE_Topic);
    // Writes the topic into property 70 of the element. A null topic clears it, which is how the
    // second half of the test takes the help away.
    auto SetHelp = [](JnPnlElem* pElem, JnObj* pTopic) {
        JnSvJnObj value;
        value.SetObj(pTopic);
        EXPECT_TRUE(pElem->fSetPropertyValue(70, &value, nullptr));
    };
    JnObj* pFunction = PanelFunction("Edit Helps", "EditHlp", 3, [&](JnPanel* p) {
        JnPnlElem* pRegion = Add(p, 3, "Customer");
        for (JnObj* pField : {pName, pCity}) {
            JnPnlElem* pElem = JnPEField::pkCreateField(pRegion, pField);
            ASSERT_NE(pElem, nullptr);
            SetHelp(pElem, pField == pName ? pNameHelp : pCityHelp);
        }
    });
    JnObj* pPanel = m_panels.back();
    WriteBuild("Generate Usage Triples=1\n");
    ExpectOnlyTheDiagramMissing(pFunction);
    EXPECT_EQ(OwnTargets(pPanel, pk_VERB_PnlUsesTpc), (std::set<JnObj*>{pNameHelp, pCityHelp}));

    // The city's help taken off: its topic is used no more.
    JnPanel* pLayout = static_cast<JnPnlObj*>(pPanel)->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pLayout, nullptr);
    {
        JnPnlFilterAll filter;
        JnContainer<JnPnlElem> all;
        pLayout->iGetCtElementDeep(all, &filter);
        // Counting the cleared elements keeps the test honest: if the search matched nothing, the
        // comparison at the end would be about a panel that was never changed.
        int nCleared = 0;
        // Goes through the elements at every depth, since the topic may be found on elements below
        // the field as well as on the field itself.
        for (JnPnlElem* p : all) {
            std::unique_ptr<JnStoreValue> v = p->ReadValue(70);
            auto* pObj = dynamic_cast<JnSvJnObj*>(v.get());
            if (pObj && pObj->pobjGetObj() == pCityHelp) {
                SetHelp(p, nullptr);
                ++nCleared;
            }
        }
        EXPECT_GT(nCleared, 0);
    }
    ASSERT_TRUE(pLayout->fSave(6));
    static_cast<JnPnlObj*>(pPanel)->DeleteDataInstance(1);
    ExpectOnlyTheDiagramMissing(pFunction);
    // The name's topic remains, so the generation removes just the triple that is no longer needed
    // and does not clear the list.
    EXPECT_EQ(OwnTargets(pPanel, pk_VERB_PnlUsesTpc), (std::set<JnObj*>{pNameHelp}));
}

// A panel of a library model with fixed ids on: its views take 150 and up in asking order,
// no id is written into its elements and nothing is saved.
TEST_F(CtrlTablesTest, ALibraryPanelGetsCountedIdsAndLeavesTheModelUnchanged)
{
    WriteBuild("Allocate Fixed Control IDs=1\n");
    JnLocalMdl* pMdl = ModelObjects::mdl();
    ASSERT_NE(pMdl, nullptr);
    pMdl->AddModel(7, "LIB", 1);
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Panel->iGetId());
    record.SetName("Library Window");
    // The upper eight bits carry the model's number and the lower ones the object's own: 7 shifted
    // by 24 plus 3 gives 0x07000003. The 7 has to match the model added above for the panel to
    // count as one of the library's.
    record.surSetSurrogate(static_cast<LONG>((7U << 24) | 3U));
    record.SetStored(1);
    JnObj* pPanel = pMdl->LoadObj(pk_TYPE_Panel, record);
    ASSERT_NE(pPanel, nullptr);
    pPanel->Connect();
    ASSERT_TRUE(pPanel->fIsFromLibrary());
    // Taken before the generator exists, so a change made at any point from here on shows in the
    // comparison at the end.
    const int iChanges = pMdl->ChangeCount();
    RyQueryStoreClient client;
    JnGenPnl gen(pPanel, client.GetQueryStore(), nullptr, 0, 0, 0);
    JnPanel* pLayout = gen.pkGetLayout();
    ASSERT_NE(pLayout, nullptr);
    JnPnlElem* pRegion = Add(pLayout, 3, "Shared Region");
    JnPnlElem* pButton = Add(pRegion, 5, "Shared Button");
    // The order of these three lines matters, because an id is given when a view is first asked
    // for. The panel's own view, asked for with null, takes 150, and the button gets 151 ahead of
    // the region, although the region was created first.
    EXPECT_EQ(gen.pkGetGenPnlElem(nullptr)->iGetId(), 150);
    EXPECT_EQ(gen.pkGetGenPnlElem(pButton)->iGetId(), 151);
    EXPECT_EQ(gen.pkGetGenPnlElem(pRegion)->iGetId(), 152);
    // Property 327 stays empty in each element: the numbers live in the views and are not written
    // back to the layout.
    for (JnPnlElem* p : {static_cast<JnPnlElem*>(pLayout), pRegion, pButton})
        EXPECT_EQ(p->ReadText(327), "") << p->rkGetName().c_str();
    // Answers success although there is nothing to save; the unchanged count and the unmodified
    // panel below show that it left the model alone.
    EXPECT_TRUE(gen.fSaveFixedIds());
    EXPECT_EQ(pMdl->ChangeCount(), iChanges);
    EXPECT_FALSE(pPanel->fIsModified());
}

// A check box and an edit both showing a field of mapped values: the check box's own table
// has text length 0, the edit's its field's length; the edit gets no value pairs.
TEST_F(CtrlTablesTest, ACheckBoxHasNoTextLengthAndAnEditNoValuePairs)
{
    JnObj* pFlag = Field("Rush Flag", "Character", "1");
    JnObj* pCode = Field("Rush Code", "Character", "3");
    // Both fields get the same two values, so the difference between the tables and sources has to
    // come from the kind of control and not from the fields' values.
    for (JnObj* pField : {pFlag, pCode})
        for (const char* pszValue : {"Yes", "No"}) ModelObjects::Obj(pszValue, pk_TYPE_Value, pField);
    JnObj* pFunction = PanelFunction("Edit Rush", "EditRush", 3, [&](JnPanel* p) {
        JnPnlElem* pRegion = Add(p, 3, "Rush");
        for (JnObj* pField : {pFlag, pCode}) {
            JnPnlElem* pElem = JnPEField::pkCreateField(pRegion, pField);
            ASSERT_NE(pElem, nullptr);
            JnPnlElem* pData = pElem->pkGetElementByType(37);
            ASSERT_NE(pData, nullptr);
            EXPECT_TRUE(pData->fSetPropertyValue(61, LONG{pField == pFlag ? 3 : 4}));
        }
    });
    JnWinCPPGenerator gen(pFunction);
    // The view wanted is that of the data control inside the field element, so the lookup goes
    // from the field to its element and then to the child of type 37.
    JnGenPnlElem* pCheck = gen.pkGetGenPnlElem(ElementOf(gen, 23, pFlag)->pkGetElementByType(37));
    JnGenPnlElem* pEdit = gen.pkGetGenPnlElem(ElementOf(gen, 23, pCode)->pkGetElementByType(37));
    ASSERT_EQ(pCheck->eGetCtrlType(), JnGenPnlElem::CT_CHECKBOX);
    ASSERT_EQ(pEdit->eGetCtrlType(), JnGenPnlElem::CT_EDIT);
    ExpectOnlyTheDiagramMissing(gen);
    const std::string str = Script("EditRush");
    auto OwnTable = [&](JnGenPnlElem* pView) {
        // A control's own table is numbered 5000 above the control: a control with id 150 would
        // have the table 5150. If there is no such table the text is empty, and the checks below
        // fail instead of reading another one.
        const size_t i = str.find(std::to_string(pView->iGetId() + 5000) + " RCDATA\nBEGIN\n");
        return i == std::string::npos ? std::string() : str.substr(i, str.find("\nEND\n", i) - i);
    };
    EXPECT_NE(OwnTable(pCheck).find("    0, /*Text Length*/\n"), std::string::npos) << OwnTable(pCheck);
    // The 3 is the length given to "Rush Code" above; the flag has a length of 1, yet its check
    // box shows 0.
    EXPECT_NE(OwnTable(pEdit).find("    3, /*Text Length*/\n"), std::string::npos) << OwnTable(pEdit);
    ExpectScriptCompiles("EditRush");
    const std::string strSource = Source("EditRush");
    EXPECT_EQ(iCount(strSource, std::string(pEdit->pszGetImplName()) + " -> AddValuePair("), 0) << strSource;
    ExpectCompiles("EditRush");
}
