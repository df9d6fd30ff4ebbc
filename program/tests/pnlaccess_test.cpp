// The access functions of the panel class, generated in the started program: one per region
// and field of the panel's variables with the data exchange lines of their controls, the
// fields of arrays and structures, grids and sites; and the statements of the access,
// record loop and focus instructions. Each source compiles against the stub run time.
#include "program/tests/cppsyntax.h"
#include "program/tests/panelfnfixture.h"

#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpeclasses.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/prop/jnsvalues.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "testsupport/scriptedui.h"

#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

// The text from the line that starts with the head to the function's closing brace.
std::string Body(const std::string& str, const std::string& strHead)
{
    const size_t iFrom = str.find(strHead);
    if (iFrom == std::string::npos) return "";
    const size_t iTo = str.find("\n}\n", iFrom);
    return str.substr(iFrom, iTo == std::string::npos ? std::string::npos : iTo + 3 - iFrom);
}

class PnlAccessTest : public PanelFunctionTest {
protected:
    std::string Source(const char* pszFile) { return ReadFileBytes(WinC() + "/" + pszFile + ".cpp"); }
    void ExpectCompiles(const char* pszFile)
    {
        const std::string strFile = WinC() + "/" + pszFile + ".cpp";
        const CppSyntaxResult result = CheckCppSyntax(strFile);
        EXPECT_TRUE(result.ok()) << strFile << "\n" << result.strOutput << "\n" << ReadFileBytes(strFile);
    }
    struct Param {
        const char* pszVariable;
        JnObj* pField;
    };
    // The function's diagram: one instruction per entry, each with its parameters.
    void Diagram(JnObj* pFunction, const std::vector<std::pair<int, std::vector<Param>>>& instructions)
    {
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        for (const auto& [iCode, params] : instructions) {
            JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
            p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
            pRoot->AddChild(p);
            JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
            pOperation->SetCode(iCode);
            for (const Param& a : params) {
                auto* pParameter = new JnADParameter;
                pParameter->SetOwner(pFunction, p, nullptr);
                RyVariable* pVar = a.pszVariable ? Var(pFunction, a.pszVariable) : nullptr;
                pParameter->SetToken(pVar ? &pVar->rKey() : nullptr, a.pField, nullptr, nullptr);
                pOperation->AddParameter(pParameter);
            }
        }
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
    }
};
} // namespace

// A region of two fields: the class declares the region's and the fields' functions,
// fAccessPanel calls the region's, the region's calls the fields', each field's exchanges
// the data of its control; a field whose element does not exist has no exchange line.
TEST_F(PnlAccessTest, ARegionsAndItsFieldsAccessFunctions)
{
    JnObj* pNumber = Field("Customer Number", "Numeric", 5, "Integer");
    JnObj* pName = Field("Customer Name", "Character", 30);
    JnObj* pNote = Field("Customer Note", "Character", 30);
    JnObj* pVariable = pobjRyHasOrCreateVariable("Customer");
    JnObj* pFunction = PanelFunction("Edit Customer", "EditCust", 1, [&](JnPanel* pLayout) {
        JnPnlElem* pRegion = Add(pLayout, 3, "Customer");
        SetVariable(pRegion, pVariable);
        for (JnObj* pField : {pNumber, pName, pNote}) EXPECT_NE(JnPEField::pkCreateField(pRegion, pField), nullptr);
        JnContainer<JnPnlElem> all;
        pRegion->iGetCtElementDeep(all);
        for (JnPnlElem* p : all) {
            std::unique_ptr<JnStoreValue> v = p->ReadValue(4);
            auto* pObj = dynamic_cast<JnSvJnObj*>(v.get());
            const LONG lNo = 0;
            if (p->eGetType() == 23 && pObj && pObj->pobjGetObj() == pNote) {
                EXPECT_TRUE(p->fSetPropertyValue(7, lNo));
            }
        }
    });
    PanelVariable(pVariable, {pNumber, pName, pNote});
    ExpectOnlyTheDiagramMissing(pFunction);
    const std::string str = Source("EditCust");
    EXPECT_NE(str.find("    BOOL fAccRegv__Customer0(AccMode e_access_request);\n"
                       "    BOOL fAccFldv__Customer0_Customer_Number_1(AccMode e_access_request);\n"),
              std::string::npos)
        << str;
    const std::string strPanel = Body(str, "BOOL RyPnl_EditCust::fAccessPanel(");
    EXPECT_NE(strPanel.find("    f_result |= fAccRegv__Customer0(e_access_request);\n"), std::string::npos) << strPanel;
    const std::string strRegion = Body(str, "BOOL RyPnl_EditCust::fAccRegv__Customer0(");
    EXPECT_NE(strRegion.find("    BOOL f_result = FALSE;\n    AccMode e_field_access_mode = e_access_request;\n"
                             "    f_result |= fAccFldv__Customer0_Customer_Number_1(e_field_access_mode);\n"),
              std::string::npos)
        << strRegion;
    EXPECT_EQ(strRegion.find("StartAccess"), std::string::npos);
    EXPECT_EQ(strRegion.find("EndAccess"), std::string::npos);
    const std::string strField = Body(str, "BOOL RyPnl_EditCust::fAccFldv__Customer0_Customer_Number_1(");
    EXPECT_TRUE(std::regex_search(strField, std::regex(R"(\n    (\w+) -> DDX\(e_access_request, v->Customer0\.)"
                                                       R"(Customer_Number_1\);\n    f_result \|= \1 -> )"
                                                       R"(fOperation\(e_access_request\);\n)")))
        << strField;
    EXPECT_EQ(iCount(strField, "DDX("), 1) << strField;
    const std::string strNote = Body(str, "BOOL RyPnl_EditCust::fAccFldv__Customer0_Customer_Note_3(");
    ASSERT_FALSE(strNote.empty()) << str;
    EXPECT_EQ(strNote.find("DDX("), std::string::npos) << "the note's element does not exist\n" << strNote;
    ExpectCompiles("EditCust");
}

// An array field's function calls its elements' and exchanges nothing itself, the controls of
// element n taking subscript n - 1 of the array; a field of included fields calls theirs
// first; a site region (property 45 = 2) is one operation on the region, a grid starts and
// ends its access around its fields.
TEST_F(PnlAccessTest, ArraysStructuresSitesAndGrids)
{
    JnObj* pPhone = Field("Phone", "Character", 12);
    JnObj* pOccurs = ModelObjects::Obj("2", pk_TYPE_Number, pPhone);
    ModelObjects::Trp(pPhone, pk_VERB_FldOccursNbr, pOccurs);
    std::vector<JnObj*> elements;
    // The elements, as the model makes them: fields named by their number under the occurrence
    // number, with no properties of their own (type and length come from the array field).
    for (const char* psz : {"1", "2"}) elements.push_back(ModelObjects::Obj(psz, pk_TYPE_Field, pOccurs));
    JnObj* pStreet = Field("Street", "Character", 20);
    JnObj* pCity = Field("City", "Character", 20);
    JnObj* pAddress = ModelObjects::Obj("Address", pk_TYPE_Field);
    ModelObjects::Trp(pAddress, pk_VERB_FldIncludesFld, pStreet);
    ModelObjects::Trp(pAddress, pk_VERB_FldIncludesFld, pCity);
    JnObj* pQuantity = Field("Quantity", "Numeric", 5, "Integer");
    JnObj* pContact = pobjRyHasOrCreateVariable("Contact");
    JnObj* pSite = pobjRyHasOrCreateVariable("Site");
    JnObj* pLines = pobjRyHasOrCreateVariable("Lines");
    // A normal window: a frame of child windows holds no child panel site.
    JnObj* pFunction = PanelFunction("Edit Contact", "EditCont", 0, [&](JnPanel* pLayout) {
        JnPnlElem* pRegion = Add(pLayout, 3, "Contact");
        SetVariable(pRegion, pContact);
        for (JnObj* pField : {elements[0], elements[1], pAddress})
            EXPECT_NE(JnPEField::pkCreateField(pRegion, pField), nullptr);
        JnPnlElem* pSiteRegion = Add(pLayout, 3, "Site");
        EXPECT_TRUE(pSiteRegion->fSetPropertyValue(45, 2L));
        SetVariable(pSiteRegion, pSite);
        EXPECT_NE(JnPEField::pkCreateField(pSiteRegion, pCity), nullptr);
        JnPnlElem* pGrid = Add(pLayout, 3, "Lines");
        EXPECT_TRUE(pGrid->fSetPropertyValue(45, 1L));
        SetVariable(pGrid, pLines);
        EXPECT_NE(JnPEField::pkCreateField(pGrid, pQuantity), nullptr);
    });
    PanelVariable(pContact, {pPhone, pAddress});
    PanelVariable(pSite, {pCity});
    PanelVariable(pLines, {pQuantity});
    // The array elements pass the field check: the missing diagram is the run's one error.
    ExpectOnlyTheDiagramMissing(pFunction);
    const std::string str = Source("EditCont");

    const std::string strArray = Body(str, "BOOL RyPnl_EditCont::fAccFldv__Contact0_Phone_1(");
    ASSERT_FALSE(strArray.empty()) << str;
    EXPECT_EQ(strArray.find("DDX("), std::string::npos) << strArray;
    EXPECT_EQ(iCount(strArray, "    f_result |= fAccFld"), 2) << strArray;
    EXPECT_NE(strArray.find("    AccMode e_field_access_mode = e_access_request;\n"), std::string::npos);
    EXPECT_TRUE(std::regex_search(str, std::regex(R"( -> DDX\(e_access_request, v->Contact0\.Phone_1\[1\]\);\n)")))
        << str;

    const std::string strStruct = Body(str, "BOOL RyPnl_EditCont::fAccFldv__Contact0_Address_4(");
    ASSERT_FALSE(strStruct.empty()) << str;
    const size_t iStreet = strStruct.find("    f_result |= fAccFld");
    EXPECT_NE(iStreet, std::string::npos) << strStruct;
    EXPECT_EQ(iCount(strStruct, "    f_result |= fAccFld"), 2) << strStruct;
    // The structure's field shows its included fields and no control of its own; each included
    // field's controls exchange the structure's member.
    EXPECT_EQ(strStruct.find(" -> DDX("), std::string::npos) << strStruct;
    EXPECT_NE(strStruct.find("    f_result |= fAccFldv__Contact0_Address_4_Street_5(e_field_access_mode);\n"),
              std::string::npos)
        << strStruct;
    const std::string strStreet = Body(str, "BOOL RyPnl_EditCont::fAccFldv__Contact0_Address_4_Street_5(");
    EXPECT_TRUE(
        std::regex_search(strStreet, std::regex(R"( -> DDX\(e_access_request, v->Contact0\.Address_4\.Street_5\);\n)")))
        << str;
    EXPECT_EQ(iCount(str, " -> DDX(e_access_request, v->Contact0.Address_4.City_6);\n"), 1) << str;

    const std::string strSite = Body(str, "BOOL RyPnl_EditCont::fAccRegv__Site1(");
    EXPECT_TRUE(std::regex_search(strSite,
                                  std::regex(R"(\n    f_result = RySite_\d+ -> fOperation\(e_field_access_mode\);\n)")))
        << strSite;
    EXPECT_EQ(strSite.find("StartAccess"), std::string::npos) << strSite;
    EXPECT_EQ(strSite.find("EndAccess"), std::string::npos) << strSite;

    const std::string strGrid = Body(str, "BOOL RyPnl_EditCont::fAccRegv__Lines2(");
    EXPECT_TRUE(std::regex_search(strGrid,
                                  std::regex(R"(\n    (HGrid_\d+) -> StartAccess\(e_access_request\);\n)"
                                             R"(    e_field_access_mode = \1 -> GetFieldAccMode\(e_access_request\);\n)"
                                             R"(    f_result \|= fAccFldv__Lines2_Quantity_7\(e_field_access_mode\);\n)"
                                             R"(    \1 -> EndAccess\(e_access_request\);\n    return f_result;\n)")))
        << strGrid;
    const std::string strColumn = Body(str, "BOOL RyPnl_EditCont::fAccFldv__Lines2_Quantity_7(");
    EXPECT_EQ(iCount(strColumn, " -> DDX(e_access_request, v->Lines2.Quantity_7);\n"), 1) << strColumn;
    ExpectCompiles("EditCont");
}

// A Set State as it is typed, the field first and the state after ("Set State Lines<Quantity>,
// State 2"), passes the statement check and switches the field's control to the state.
TEST_F(PnlAccessTest, ASetStateOfAFieldAsTypedSetsItsControlsState)
{
    JnObj* pQuantity = Field("Quantity", "Numeric", 5, "Integer");
    JnObj* pLines = pobjRyHasOrCreateVariable("Lines");
    JnObj* pFunction = PanelFunction("Set Lines", "SetLines", 1, [&](JnPanel* pLayout) {
        JnPnlElem* pRegion = Add(pLayout, 3, "Lines");
        SetVariable(pRegion, pLines);
        EXPECT_NE(JnPEField::pkCreateField(pRegion, pQuantity), nullptr);
    });
    PanelVariable(pLines, {pQuantity});
    {
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
        p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        pRoot->AddChild(p);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
        pOperation->SetCode(2533);
        RyVariable* pVar = Var(pFunction, "Lines");
        ASSERT_NE(pVar, nullptr);
        auto* pField = new JnADParameter;
        pField->SetOwner(pFunction, p, nullptr);
        pField->SetToken(&pVar->rKey(), pQuantity, nullptr, nullptr);
        pOperation->AddParameter(pField);
        JnADTabToken state("State 2", 1902);
        auto* pState = new JnADParameter;
        pState->SetOwner(pFunction, p, nullptr);
        pState->SetToken(nullptr, nullptr, nullptr, &state);
        pOperation->AddParameter(pState);
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
    }
    int iErrors = -1;
    EXPECT_EQ(Generate(pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    const std::string str = Source("SetLines");
    EXPECT_TRUE(std::regex_search(str, std::regex(R"(\n    pnl->\w+ -> SetState\(\d+\);)"))) << str;
    ExpectCompiles("SetLines");
}

// The statements of the panel instructions: an access call on a field in the function's
// entry and a focus test; then, written by the generator's statement writers, an access call
// on a region, a page loop of a region without page count (32 pages), record loops on two
// lines with their own loop variables, the focus set on a region and on the panel.
TEST_F(PnlAccessTest, AccessLoopAndFocusStatements)
{
    JnObj* pQuantity = Field("Quantity", "Numeric", 5, "Integer");
    JnObj* pLines = pobjRyHasOrCreateVariable("Lines");
    JnObj* pFunction = PanelFunction("Edit Lines", "EditLine", 1, [&](JnPanel* pLayout) {
        JnPnlElem* pGrid = Add(pLayout, 3, "Lines");
        EXPECT_TRUE(pGrid->fSetPropertyValue(45, 1L));
        SetVariable(pGrid, pLines);
        EXPECT_NE(JnPEField::pkCreateField(pGrid, pQuantity), nullptr);
    });
    PanelVariable(pLines, {pQuantity});
    Diagram(pFunction, {{1202, {{"Lines", pQuantity}}}, {2511, {{"Lines", pQuantity}}}});
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string str = Source("EditLine");
    auto has = [](const std::string& strIn, const std::string& strLine) {
        EXPECT_NE(strIn.find(strLine), std::string::npos) << strLine << "\n" << strIn;
    };
    has(str, "    pnl->fAccFldv__Lines0_Quantity_1(AccRead);\n");
    has(str,
        "    pnl->StartIfFocus();\n    pnl->fAccFldv__Lines0_Quantity_1(AccIfFocus);\n    if( pnl->fEndIfFocus() )");
    ExpectCompiles("EditLine");

    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    auto statement = [&](int iCode, RyVariable* pVar) {
        JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
        pRoot->AddChild(p);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
        pOperation->SetCode(iCode);
        if (pVar) {
            auto* pParameter = new JnADParameter;
            pParameter->SetToken(&pVar->rKey(), nullptr, nullptr, nullptr);
            pParameter->SetOwner(pFunction, p, nullptr);
            pOperation->AddParameter(pParameter);
        }
        return p;
    };
    RyVariable* pVar = Var(pFunction, "Lines");
    ASSERT_NE(pVar, nullptr);
    {
        JnWinCPPGenerator gen(pFunction);
        ASSERT_TRUE(gen.fOpenOutput("stm", "WinC", 0));
        gen.GenAccessCall(4, statement(2503, pVar), "AccRefresh");
        gen.GenRecordLoop(4, statement(2508, pVar), 2508);
        gen.GenRecordLoop(4, statement(2500, pVar), 2500);
        gen.GenRecordLoop(4, statement(2501, pVar), 2501);
        gen.GenFocusInstruction(4, statement(2534, pVar));
        gen.GenFocusInstruction(4, statement(2534, nullptr));
        gen.CloseOutput();
    }
    delete pRoot;
    const std::string strStatements = ReadFileBytes(WinC() + "/EditLine.stm");
    EXPECT_TRUE(std::regex_search(strStatements, std::regex(R"(    pnl->fAccRegv__Lines\d*\(AccRefresh\);\n)")))
        << strStatements;
    EXPECT_TRUE(std::regex_search(strStatements, std::regex(R"(\n    for\(long (r\d+) = 0;\1 < 32;\1\+\+\)\n)")))
        << strStatements;
    std::smatch records;
    ASSERT_TRUE(std::regex_search(strStatements, records,
                                  std::regex(R"(\n    for\(long (r\d+) = pnl->(HGrid_\d+) -> fGetFirstRecord\(\);)"
                                             R"(\1;\1 = pnl->\2 -> fGetNextRecord\(\)\)\n)")))
        << strStatements;
    std::smatch modified;
    ASSERT_TRUE(std::regex_search(strStatements, modified,
                                  std::regex(R"(\n    for\(long (r\d+) = pnl->HGrid_\d+ -> fGetFirstModified\(\);)")))
        << strStatements;
    EXPECT_NE(records[1].str(), modified[1].str()) << "each loop its own variable";
    EXPECT_TRUE(std::regex_search(strStatements, std::regex(R"(    pnl->StartSetFocus\(\);\n    )"
                                                            R"(pnl->fAccRegv__Lines\d*\(AccSetFocus\);\n)"
                                                            R"(    pnl->EndSetFocus\(\);\n)")))
        << strStatements;
    has(strStatements, "    pnl->StartSetFocus();\n    pnl->fAccessPanel(AccSetFocus);\n    pnl->EndSetFocus();\n");
}

// A loop over the selected records of a field shown in a list box walks the list's
// selection; an editable test asks the field's access function.
TEST_F(PnlAccessTest, ASelectedLoopOverAListAndAnEditableTest)
{
    JnObj* pColour = Field("Colour", "Character", 10);
    JnObj* pColours = pobjRyHasOrCreateVariable("Colours");
    JnObj* pFunction = PanelFunction("Pick Colour", "PickCol", 1, [&](JnPanel* pLayout) {
        JnPnlElem* pRegion = Add(pLayout, 3, "Colours");
        SetVariable(pRegion, pColours);
        JnPnlElem* pField = Add(pRegion, 23, "Colour");
        JnSvJnObj field;
        field.SetObj(pColour);
        EXPECT_TRUE(pField->fSetPropertyValue(4, &field, nullptr));
        JnPnlElem* pList = Add(pField, 37);
        EXPECT_TRUE(pList->fSetPropertyValue(61, LONG{0}));
    });
    PanelVariable(pColours, {pColour});
    RyVariable* pVar = Var(pFunction, "Colours");
    ASSERT_NE(pVar, nullptr);
    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    JnADBlock* pLoop = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
    pRoot->AddChild(pLoop);
    JnADOperation* pOperation = static_cast<JnADInstruction*>(pLoop)->pkGetOperation(1, 0);
    pOperation->SetCode(2502);
    auto* pParameter = new JnADParameter;
    pParameter->SetToken(&pVar->rKey(), pColour, nullptr, nullptr);
    pParameter->SetOwner(pFunction, pLoop, nullptr);
    pOperation->AddParameter(pParameter);
    {
        JnWinCPPGenerator gen(pFunction);
        ASSERT_TRUE(gen.fOpenOutput("sel", "WinC", 0));
        gen.GenRecordLoop(4, pLoop, 2502);
        gen.WriteAt(0, "\n");
        EXPECT_EQ(gen.GenIfEditable(4, pVar, pColour), 1);
        gen.CloseOutput();
    }
    delete pRoot;
    const std::string str = ReadFileBytes(WinC() + "/PickCol.sel");
    EXPECT_TRUE(
        std::regex_search(str, std::regex(R"(    for \( BOOL (r\d+) = pnl->(HList_\d+) -> fGetFirstSelected\(\); )"
                                          R"(\1; \1 = pnl->\2 -> fGetNextSelected\(\) \))")))
        << str;
    EXPECT_NE(str.find("// If Colours.Colour is input capable\n"), std::string::npos) << str;
    EXPECT_NE(str.find("    if( pnl->fAccFldv__Colours0_Colour_1(AccIfEditable) )\n"), std::string::npos) << str;
}

// An ActiveX control shown in a field's element is attached to the field when the panel is
// read; one placed in the region beside the field's element attaches nothing. The source
// compiles against the stub run time and the script goes through the resource compiler.
TEST_F(PnlAccessTest, AnActiveXControlOfAFieldIsAttachedWhenThePanelIsRead)
{
    JnObj* pDate = Field("Appointment", "Character", 10);
    JnObj* pNote = Field("Remark", "Character", 20);
    JnObj* pDiary = pobjRyHasOrCreateVariable("Diary");
    JnObj* pFunction = PanelFunction("Edit Diary", "EditDiar", 1, [&](JnPanel* pLayout) {
        JnPnlElem* pRegion = Add(pLayout, 3, "Diary");
        SetVariable(pRegion, pDiary);
        for (JnObj* pObj : {pDate, pNote}) {
            JnPnlElem* pField = Add(pRegion, 23);
            JnSvJnObj field;
            field.SetObj(pObj);
            EXPECT_TRUE(pField->fSetPropertyValue(4, &field, nullptr));
            // The calendar is hosted in the appointment's element, the other beside the remark's.
            JnPnlElem* pControl = Add(pObj == pDate ? pField : pRegion, 110);
            EXPECT_TRUE(pControl->fSetPropertyValue(297, "MSCAL.Calendar.7"));
        }
    });
    PanelVariable(pDiary, {pDate, pNote});
    Diagram(pFunction, {});
    int iErrors = -1;
    ASSERT_EQ(Generate(pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    const std::string str = Source("EditDiar");
    const std::string strDate = Body(str, "BOOL RyPnl_EditDiar::fAccFldv__Diary0_Appointment_1(");
    ASSERT_FALSE(strDate.empty()) << str;
    EXPECT_TRUE(std::regex_search(strDate, std::regex(R"(\n    if \( e_access_request == AccRead \)\n    \{\n)"
                                                      R"(      HRESULT hResult = v->Diary0\.Appointment_1\.)"
                                                      R"(RyAttachControl\( RyAXControl_\d+, p_fnc_data \);\n)"
                                                      R"(     f_result \|= hResult == S_OK;\n    \}\n)")))
        << strDate;
    EXPECT_EQ(iCount(str, "RyAttachControl("), 1) << str;
    const std::string strNote = Body(str, "BOOL RyPnl_EditDiar::fAccFldv__Diary0_Remark_2(");
    ASSERT_FALSE(strNote.empty()) << str;
    EXPECT_EQ(strNote.find("RyAttachControl"), std::string::npos) << strNote;
    ExpectCompiles("EditDiar");
    ExpectScriptCompiles("EditDiar");
}

// A Get or Put without parameters reads or writes the whole panel: in the function's body
// through "pnl->", in the panel handler (a member of the panel class) without it.
TEST_F(PnlAccessTest, AWholePanelAccessInsideThePanelClassNamesNoPanelPointer)
{
    JnObj* pFunction = PanelFunction("Whole Panel", "WholePnl", 1, [](JnPanel* pLayout) { Add(pLayout, 5, "OK"); });
    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    auto add = [&](JnADBlock* pParent, int iKind, int iCode) {
        JnADBlock* p = JnADBlock::pkNewBlock(iKind, 1, pParent, pFunction, nullptr, 0, pFunction);
        p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        pParent->AddChild(p);
        if (iCode) static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0)->SetCode(iCode);
        return p;
    };
    add(pRoot, BLK_INSTRUCTION, 1202);
    JnADBlock* pHandler = add(pRoot, BLK_PANELHANDLER, 0);
    add(pHandler, BLK_INSTRUCTION, 1202);
    add(pHandler, BLK_INSTRUCTION, 1203);
    {
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
    }
    delete pRoot;
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string str = Source("WholePnl");
    const size_t iHandler = str.find("::PanelHandler()\n{\n");
    ASSERT_NE(iHandler, std::string::npos) << str;
    const size_t iEnd = str.find("\n}\n", iHandler);
    ASSERT_NE(iEnd, std::string::npos) << str;
    const std::string strHandler = str.substr(iHandler, iEnd + 1 - iHandler);
    const std::string strBody = str.substr(0, iHandler) + str.substr(iEnd);
    EXPECT_NE(strBody.find("    pnl->fAccessPanel(AccRead);\n\n"), std::string::npos) << strBody;
    EXPECT_NE(strHandler.find("\n    fAccessPanel(AccRead);\n\n"), std::string::npos) << strHandler;
    EXPECT_NE(strHandler.find("\n    fAccessPanel(AccWrite);\n\n"), std::string::npos) << strHandler;
    EXPECT_EQ(strHandler.find("pnl->fAccessPanel("), std::string::npos) << strHandler;
    ExpectCompiles("WholePnl");
}

// A field element of an array field with an index stands for that occurrence: its controls
// exchange the occurrence's member, and the source compiles.
TEST_F(PnlAccessTest, AnArrayFieldElementWithAnIndexNamesItsOccurrence)
{
    JnObj* pPhone = Field("Phone", "Character", 12);
    JnObj* pOccurs = ModelObjects::Obj("2", pk_TYPE_Number, pPhone);
    ModelObjects::Trp(pPhone, pk_VERB_FldOccursNbr, pOccurs);
    std::vector<JnObj*> elements;
    for (const char* psz : {"1", "2"}) elements.push_back(ModelObjects::Obj(psz, pk_TYPE_Field, pOccurs));
    JnObj* pContact = pobjRyHasOrCreateVariable("Contact");
    JnPnlElem* pPhoneElem = nullptr;
    JnObj* pFunction = PanelFunction("Edit Phones", "EditPhon", 0, [&](JnPanel* pLayout) {
        JnPnlElem* pRegion = Add(pLayout, 3, "Contact");
        SetVariable(pRegion, pContact);
        pPhoneElem = JnPEField::pkCreateField(pRegion, pPhone);
        ASSERT_NE(pPhoneElem, nullptr);
        EXPECT_TRUE(pPhoneElem->fSetPropertyValue(151, LONG{2}));
        EXPECT_EQ(RyGenCppPnlElem(1, pPhoneElem).pobjGetField(), elements[1]);
    });
    // Without an index the element keeps the array field.
    JnPanel other(ModelObjects::Obj("Whole Phones", pk_TYPE_Panel));
    JnPnlElem* pWhole = Add(&other, 23);
    SetObject(pWhole, 4, pPhone);
    EXPECT_EQ(pobjGetArrayOccurrenceField(pWhole), nullptr);
    EXPECT_EQ(RyGenCppPnlElem(2, pWhole).pobjGetField(), pPhone);
    PanelVariable(pContact, {pPhone});
    ExpectOnlyTheDiagramMissing(pFunction);
    const std::string str = Source("EditPhon");
    EXPECT_TRUE(std::regex_search(str, std::regex(R"( -> DDX\(e_access_request, v->Contact0\.Phone_1\[1\]\);\n)")))
        << str;
    ExpectCompiles("EditPhon");
}

// A field scoped by another field, inside an array element whose element shows a field that
// is not its scope: the scope's includes must place it (12138), and the enclosing element
// must name a field (12139). Each is shown, and the element keeps its own field.
TEST_F(PnlAccessTest, ABrokenScopeOfAnArrayElementsFieldIsShownAndTheFieldKept)
{
    JnObj* pOwner = Field("Order Owner", "Character", 10);
    JnObj* pOther = Field("Order Other", "Character", 10);
    JnObj* pScoped = ModelObjects::Obj("Order Part", pk_TYPE_Field, pOwner);
    JnObj* pIncluded = ModelObjects::Obj("Order Item", pk_TYPE_Field, pOwner);
    ModelObjects::Trp(pOwner, pk_VERB_FldIncludesFld, pIncluded);
    struct Case {
        const char* pszWhat;
        JnObj* pOuterField;
        JnObj* pInnerField;
        const char* pszShown;
    };
    const Case cases[] = {
        {"a scoped field its scope does not include", pOther, pScoped, "with invalid/missing includes relation"},
        {"an enclosing element without a field", nullptr, pIncluded, "Field definition for scoping element of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        JnPanel panel(ModelObjects::Obj((std::string("Scope Panel ") + c.pszWhat).c_str(), pk_TYPE_Panel));
        JnPnlElem* pOuter = Add(&panel, 23);
        if (c.pOuterField) SetObject(pOuter, 4, c.pOuterField);
        JnPnlElem* pInner = Add(pOuter, 23);
        SetObject(pInner, 4, c.pInnerField);
        ASSERT_TRUE(pInner->fSetPropertyValue(151, LONG{1}));
        ScriptedUi ui;
        ui.Message(c.pszShown, IDOK);
        EXPECT_EQ(pobjGetArrayOccurrenceField(pInner), nullptr);
        EXPECT_EQ(ui.Pending(), 0);
        ui.Message(c.pszShown, IDOK);
        EXPECT_EQ(RyGenCppPnlElem(3, pInner).pobjGetField(), c.pInnerField);
        EXPECT_EQ(ui.Pending(), 0);
    }
}
