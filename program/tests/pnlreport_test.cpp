// The report printing code of Windows C++ functions, generated in the started program: the
// RTF document and its page from the report's layout, the server cover page, one print block
// per printed region with its frames (texts, fields, value conditions, pictures, fonts and
// alignments), and the regions printed at a new page and at overflow in element order. The
// source compiles against the stub run time with the new report code and the server cover
// page switched on.
#include "program/tests/cppsyntax.h"
#include "program/tests/panelfnfixture.h"

#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/prop/jnsvalues.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

// The print block of the region whose page number member the block ends with.
std::string Block(const std::string& str, const std::string& strMember)
{
    const size_t iEnd = str.find("v -> region_pages." + strMember + " = ");
    if (iEnd == std::string::npos) return "";
    const size_t iFrom = str.rfind("RY_START_PRINT_REGION", iEnd);
    return iFrom == std::string::npos ? "" : str.substr(iFrom, iEnd - iFrom);
}

class PnlReportTest : public PanelFunctionTest {
protected:
    std::string Source(const char* pszFile) { return ReadFileBytes(WinC() + "/" + pszFile + ".cpp"); }
    // The source with the new report code and the server's cover page switched on, as the
    // build of a Windows server program compiles it.
    void ExpectCompiles(const char* pszFile)
    {
        const std::string strFile = WinC() + "/" + pszFile + "_server.cpp";
        WriteFileBytes(strFile,
                       std::string("#define RY_WIN32\n#define RY_WIN_SERVER\n#include \"") + pszFile + ".cpp\"\n");
        const CppSyntaxResult result = CheckCppSyntax(strFile);
        EXPECT_TRUE(result.ok()) << strFile << "\n"
                                 << result.strOutput << "\n"
                                 << Source(pszFile) << ReadFileBytes(WinC() + "/" + pszFile + ".h");
    }
    JnObj* Field(const char* pszName, const char* pszType, int iLength)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr,
                          ModelObjects::Obj(std::to_string(iLength).c_str(), pk_TYPE_Number));
        return pField;
    }
    static void SetVariable(JnPnlElem* pRegion, JnObj* pVariable)
    {
        JnSvJnObj value;
        value.SetObj(pVariable);
        EXPECT_TRUE(pRegion->fSetPropertyValue(67, &value, nullptr));
    }
    static void SetPair(JnPnlElem* pElem, int iPropId, LONG a, LONG b)
    {
        JnSvPoint value;
        value.SetPair(a, b);
        EXPECT_TRUE(pElem->fSetPropertyValue(iPropId, &value, nullptr)) << iPropId << " of " << pElem->eGetType();
    }
    static void SetFont(JnPnlElem* pElem, const char* pszFont)
    {
        JnSvFont font;
        font.fSetValue(pszFont);
        EXPECT_TRUE(pElem->fSetPropertyValue(6, &font, nullptr));
    }
    // A region of the report showing the variable, with its band and height (none for -1).
    static JnPnlElem* Region(JnPanel* pLayout, const char* pszName, JnObj* pVariable, LONG lBand, LONG lHeight)
    {
        JnPnlElem* pRegion = Add(pLayout, 3, pszName);
        SetVariable(pRegion, pVariable);
        EXPECT_TRUE(pRegion->fSetPropertyValue(84, lBand));
        if (lHeight >= 0) {
            EXPECT_TRUE(pRegion->fSetPropertyValue(73, lHeight));
        }
        return pRegion;
    }
    // The report prints the fields in the variable's region.
    void ReportVariable(JnObj* pVariable, std::initializer_list<JnObj*> fields)
    {
        ASSERT_FALSE(m_panels.empty());
        JnObj* pReport = m_panels.back();
        ModelObjects::Trp(pReport, pk_VERB_RptRegionVar, pVariable);
        for (JnObj* pField : fields)
            if (JnTriple* t = ModelObjects::Trp(pReport, pk_VERB_RptPrintsFld, pField))
                ModelObjects::Trp(t, pk_VERB_TrpForRptVar, pVariable);
    }
    // The function's diagram: one instruction per entry, each with its variables and fields (a
    // print instruction names a field of each region's variable).
    using Printed = std::pair<const char*, JnObj*>;
    void Diagram(JnObj* pFunction, const std::vector<std::pair<int, std::vector<Printed>>>& instructions)
    {
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        for (const auto& [iCode, variables] : instructions) {
            JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
            p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
            pRoot->AddChild(p);
            JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
            pOperation->SetCode(iCode);
            for (const auto& [pszVariable, pField] : variables) {
                auto* pParameter = new JnADParameter;
                pParameter->SetOwner(pFunction, p, nullptr);
                RyVariable* pVar = Var(pFunction, pszVariable);
                pParameter->SetToken(pVar ? &pVar->rKey() : nullptr, pField, nullptr, nullptr);
                pOperation->AddParameter(pParameter);
            }
        }
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
    }
};
} // namespace

// The start of the report: the document, its page from the layout's size, orientation,
// margins (left, top, right, bottom) and overflow, then the server's cover page with its
// title, server, user and time, the buffer sizes given in characters. The data class holds
// the document and a page number per region. The source compiles.
TEST_F(PnlReportTest, TheReportStartsItsDocumentAndTheServersCoverPage)
{
    JnObj* pName = Field("Customer Name", "Character", 30);
    JnObj* pDetail = pobjRyHasOrCreateVariable("Detail");
    JnObj* pFunction = PanelFunction(
        "Print Customers", "PrtCust", 1,
        [&](JnPanel* pLayout) {
            SetPair(pLayout, 1, 12240, 15840);
            EXPECT_TRUE(pLayout->fSetPropertyValue(75, 1L));
            EXPECT_TRUE(pLayout->fSetPropertyValue(76, 1440L));
            EXPECT_TRUE(pLayout->fSetPropertyValue(77, 1000L));
            EXPECT_TRUE(pLayout->fSetPropertyValue(78, 720L));
            EXPECT_TRUE(pLayout->fSetPropertyValue(79, 500L));
            EXPECT_TRUE(pLayout->fSetPropertyValue(80, 800L));
            JnPnlElem* pRegion = Region(pLayout, "Detail", pDetail, 2, 300);
            EXPECT_NE(JnPEField::pkCreateField(pRegion, pName), nullptr);
        },
        true);
    ReportVariable(pDetail, {pName});
    Diagram(pFunction, {{2527, {}}, {1301, {{"Detail", pName}}}});
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string str = Source("PrtCust");
    EXPECT_NE(str.find("    #ifdef RY_NEW_REPORT\n"
                       "        // Create an RTF report file and a page to populate\n"
                       "        v -> RTFFile.Create();\n"
                       "        v -> RTFPage.SetParentFile(&v -> RTFFile);\n"
                       "        v -> RTFPage.SetSize(CSize(12240,15840));\n"
                       "        v -> RTFPage.SetLandscape();\n"
                       "        v -> RTFPage.SetMargins(1440, 720, 1000, 500);\n"
                       "        v -> RTFPage.SetOverflow(800);\n"
                       "        v -> RTFPage.OutputPageInfo();\n"),
              std::string::npos)
        << str;
    const size_t iCover = str.find("    // Create a Cover Page for NT Server Printing\n    #ifdef RY_WIN_SERVER\n");
    ASSERT_NE(iCover, std::string::npos) << str;
    const std::string strCover = str.substr(iCover, str.find("    #endif\n", iCover) - iCover);
    // Y is a quarter of the height and 3000 more; W / 3 places the labels.
    EXPECT_NE(strCover.find("Element.SetPosition(CPoint(0,3960), 0);\n"), std::string::npos) << strCover;
    EXPECT_NE(strCover.find("Element.AddText(\"Cover Page\");\n"), std::string::npos);
    EXPECT_NE(strCover.find("Element.AddText(\"QZ Tarn NT Server Printing\");\n"), std::string::npos);
    EXPECT_NE(strCover.find("Element.SetCharProp(RyRTFElem::FontName, \"Arial\");"), std::string::npos);
    for (const char* psz : {"Server", "User", "Time"})
        EXPECT_NE(strCover.find(std::string("Element.AddText(\"") + psz + ":\");\n"), std::string::npos) << psz;
    EXPECT_NE(strCover.find("Element.SetPosition(CPoint(4080,6960), 0);\n"), std::string::npos) << strCover;
    EXPECT_NE(strCover.find("Element.SetPosition(CPoint(5580,7460), 0);\n"), std::string::npos);
    EXPECT_NE(strCover.find("Element.SetPosition(CPoint(4080,7960), 0);\n"), std::string::npos);
    EXPECT_NE(strCover.find("DWORD dwSystemSize = sizeof(pszSystemName) / sizeof(TCHAR);\n"), std::string::npos);
    EXPECT_NE(strCover.find("TCHAR pszUserName[256 + 1];\n"), std::string::npos);
    EXPECT_NE(strCover.find("DWORD dwUserSize = sizeof(pszUserName) / sizeof(TCHAR);\n"), std::string::npos);
    EXPECT_NE(strCover.find("Element.AddText(strDateTime);\n"), std::string::npos);
    EXPECT_NE(strCover.find("            v -> RTFPage<<Region;\n        }\n        RY_END_PRINT_REGION;\n"),
              std::string::npos)
        << strCover;

    const std::string strHeader = ReadFileBytes(WinC() + "/PrtCust.h");
    EXPECT_NE(strHeader.find("    #ifdef RY_NEW_REPORT\n        RyRTFFile RTFFile;\n        RyRTFPage RTFPage;\n"),
              std::string::npos)
        << strHeader;
    EXPECT_NE(strHeader.find("    struct tag_pages\n    {\n"), std::string::npos);
    EXPECT_NE(strHeader.find("} region_pages;\n"), std::string::npos);
    ExpectCompiles("PrtCust");
}

// A region's print block: a field's frame shows its masked text, bold when its font's weight
// is 700 and the bold property is unset; a text frame with a value condition adds its text
// one level deeper; a picture without file prints "NO PICTURE NAME SPECIFIED", one with a file
// its name; a hidden region or one without height prints nothing.
TEST_F(PnlReportTest, ARegionsFramesTextsFieldsAndPictures)
{
    JnObj* pName = Field("Customer Name", "Character", 30);
    JnObj* pStatus = Field("Customer Status", "Character", 1);
    JnObj* pActive = ModelObjects::Obj("Active", pk_TYPE_Value, pStatus);
    JnObj* pDetail = pobjRyHasOrCreateVariable("Detail");
    JnObj* pHidden = pobjRyHasOrCreateVariable("Hidden");
    JnObj* pFlat = pobjRyHasOrCreateVariable("Flat");
    JnObj* pFunction = PanelFunction(
        "Print Status", "PrtStat", 1,
        [&](JnPanel* pLayout) {
            SetPair(pLayout, 1, 12240, 15840);
            JnPnlElem* pRegion = Region(pLayout, "Detail", pDetail, 2, 400);
            JnPnlElem* pNameField = JnPEField::pkCreateField(pRegion, pName);
            ASSERT_NE(pNameField, nullptr);
            SetPair(pNameField, 0, 100, 50);
            JnContainer<JnPnlElem> all;
            pNameField->iGetCtElementDeep(all);
            for (JnPnlElem* p : all) {
                if (p->eGetType() == 19)
                    SetFont(p, "Bold 12 'Courier New'");
                else
                    EXPECT_TRUE(p->fSetPropertyValue(7, LONG{0})) << "labels do not exist";
            }
            // The status prints a text when it is active, and not its own value.
            JnPnlElem* pStatusField = JnPEField::pkCreateField(pRegion, pStatus);
            ASSERT_NE(pStatusField, nullptr);
            SetPair(pStatusField, 0, 4000, 50);
            JnContainer<JnPnlElem> status;
            pStatusField->iGetCtElementDeep(status);
            for (JnPnlElem* p : status) EXPECT_TRUE(p->fSetPropertyValue(7, LONG{0}));
            JnPnlElem* pText = Add(pStatusField, 38, "Active customer");
            JnSvJnObj value;
            value.SetObj(pActive);
            EXPECT_TRUE(pText->fSetPropertyValue(37, &value, nullptr));
            Add(pRegion, 101);
            JnPnlElem* pLogo = Add(pRegion, 101);
            EXPECT_TRUE(pLogo->fSetPropertyValue(303, "C:\\pictures\\logo.bmp"));
            SetPair(pLogo, 304, 1, 1);
            SetPair(pLogo, 1, 600, 400);
            JnPnlElem* pGone = Region(pLayout, "Hidden", pHidden, 2, 300);
            EXPECT_TRUE(pGone->fSetPropertyValue(32, LONG{0}));
            Add(pGone, 29, "Never printed");
            Add(Region(pLayout, "Flat", pFlat, 2, -1), 29, "Never printed either");
        },
        true);
    ReportVariable(pDetail, {pName, pStatus});
    ReportVariable(pHidden, {pName});
    ReportVariable(pFlat, {pName});
    Diagram(pFunction,
            {{2527, {}}, {1301, {{"Detail", pName}}}, {1301, {{"Hidden", pName}}}, {1301, {{"Flat", pName}}}});
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string str = Source("PrtStat");
    EXPECT_EQ(iCount(str, "RY_START_PRINT_REGION"), 2) << "the cover page and Detail only\n" << str;
    EXPECT_EQ(str.find("region_pages.Hidden"), std::string::npos);
    const std::string strDetail = Block(str, "Detail0");
    ASSERT_FALSE(strDetail.empty()) << str;
    EXPECT_NE(strDetail.find("Region.SetHeight(400);\n"), std::string::npos) << strDetail;
    EXPECT_NE(
        strDetail.find("Element.SetCharProp(RyRTFElem::FontName, \"Courier New-0\");\n"
                       "                    Element.SetNumProp(RyRTFElem::FontSize, 12);\n"
                       "                    Element.SetNumProp(RyRTFElem::FontBold);\n"
                       "                    Element.AddText((LPCSTR)v->Detail0.Customer_Name_1.strGetMaskedText(\""),
        std::string::npos)
        << strDetail;
    EXPECT_NE(strDetail.find("Element.SetAlignment(RyRTFXYFrame::Left, 0);"), std::string::npos) << strDetail;
    // The text: regular, so not bold; its AddText one level deeper than its condition.
    const size_t iIf = strDetail.find("                    if( v->Detail0.Customer_Status_2 == ");
    ASSERT_NE(iIf, std::string::npos) << strDetail;
    EXPECT_NE(strDetail.find(" /* Stored */)\n                        Element.AddText( STR_TO_LPCSTR( RyString( "
                             "pszGetFunctionResourceString( ",
                             iIf),
              std::string::npos)
        << strDetail;
    EXPECT_EQ(iCount(strDetail, "FontBold"), 1) << strDetail;
    EXPECT_NE(strDetail.find("Element.SetPosition(CPoint(4000,50), 0);\n"), std::string::npos)
        << "the text at its field's place\n"
        << strDetail;
    EXPECT_NE(strDetail.find("Element.SetSize(CSize(0,0));\n"
                             "                    Element.AddText(\"NO PICTURE NAME SPECIFIED\");\n"),
              std::string::npos)
        << strDetail;
    EXPECT_NE(
        strDetail.find("Element.SetSize(CSize(600,400));\n                    Element.SetPicture(\"logo.bmp\");\n"),
        std::string::npos)
        << strDetail;
    EXPECT_NE(str.find("                if( !v -> RTFPage.RegionFit(Region) )\n                break;\n"
                       "                v -> RTFPage<<Region;\n            }\n"
                       "            v -> region_pages.Detail0 = v -> RTFPage.m_nPageNumber;\n        }\n"
                       "        RY_END_PRINT_REGION;\n"),
              std::string::npos)
        << str;
    ExpectCompiles("PrtStat");
}

// The new-page instruction prints every header region and the overflow instruction every
// footer region, each in the layout's element order whatever the order of the variables; a
// detail region is printed by neither. The frames of a field with the new-page test are
// printed only on a new page.
TEST_F(PnlReportTest, NewPageAndOverflowRegionsPrintInElementOrder)
{
    JnObj* pTitle = Field("Page Title", "Character", 20);
    std::vector<JnObj*> vars;
    for (const char* psz : {"Foot B", "Head B", "Foot A", "Head A", "Body"})
        vars.push_back(pobjRyHasOrCreateVariable(psz));
    JnObj* pFunction = PanelFunction(
        "Print Pages", "PrtPage", 1,
        [&](JnPanel* pLayout) {
            SetPair(pLayout, 1, 12240, 15840);
            Add(Region(pLayout, "Head A", vars[3], 0, 200), 29, "Head A");
            JnPnlElem* pHeadB = Region(pLayout, "Head B", vars[1], 0, 200);
            JnPnlElem* pPaged = JnPEField::pkCreateField(pHeadB, pTitle);
            ASSERT_NE(pPaged, nullptr);
            EXPECT_TRUE(pPaged->fSetPropertyValue(86, 1L));
            Add(Region(pLayout, "Body", vars[4], 2, 200), 29, "Body");
            Add(Region(pLayout, "Foot A", vars[2], 1, 200), 29, "Foot A");
            Add(Region(pLayout, "Foot B", vars[0], 1, 200), 29, "Foot B");
        },
        true);
    for (JnObj* pVar : vars)
        if (pVar != vars[1]) ReportVariable(pVar, {});
    ReportVariable(vars[1], {pTitle});
    Diagram(pFunction, {{2527, {}}, {2519, {}}, {2520, {}}});
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string str = Source("PrtPage");
    const size_t iNewPage = str.find("        v -> RTFPage.NewPage();\n    #endif\n");
    const size_t iOverflow = str.find("        v -> RTFPage.SkipToOverFlow();\n    #endif\n");
    ASSERT_NE(iNewPage, std::string::npos) << str;
    ASSERT_NE(iOverflow, std::string::npos) << str;
    // The page number member of a region: the variable's C++ name and its number.
    auto at = [&](const char* pszMember) { return str.find(std::string("v -> region_pages.") + pszMember); };
    const size_t iHeadA = at("Head_A");
    const size_t iHeadB = at("Head_B");
    const size_t iFootA = at("Foot_A");
    const size_t iFootB = at("Foot_B");
    ASSERT_NE(iHeadA, std::string::npos) << str;
    EXPECT_TRUE(iNewPage < iHeadA && iHeadA < iHeadB && iHeadB < iOverflow) << str;
    EXPECT_TRUE(iOverflow < iFootA && iFootA < iFootB) << str;
    EXPECT_EQ(at("Body"), std::string::npos) << str;
    EXPECT_NE(Block(str, str.substr(iHeadB + 18, str.find(' ', iHeadB + 18) - iHeadB - 18))
                  .find("                if( v -> RTFPage.IfNewPage())\n                {\n                    {\n"),
              std::string::npos)
        << str;
    ExpectCompiles("PrtPage");
}
