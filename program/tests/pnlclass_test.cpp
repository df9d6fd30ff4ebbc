// The panel class of Windows C++ functions, generated in the started program: the
// declaration and constructor compile against the stub run time with the script compiled by
// the resource compiler; window kinds, tool bars; a
// report gets no class.
#include "program/tests/cppsyntax.h"
#include "program/tests/panelfnfixture.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/prop/jnsvalues.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/commandoutput.h"

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

class PnlClassTest : public PanelFunctionTest {
protected:
    std::string Source(const char* pszFile) { return ReadFileBytes(WinC() + "/" + pszFile + ".cpp"); }
    void ExpectCompiles(const char* pszFile)
    {
        const std::string strFile = WinC() + "/" + pszFile + ".cpp";
        const CppSyntaxResult result = CheckCppSyntax(strFile);
        EXPECT_TRUE(result.ok()) << strFile << "\n" << result.strOutput << "\n" << ReadFileBytes(strFile);
    }
};
} // namespace

// A small panel with a field, a button, a menu and a tool bar: the class, its constructor,
// fAccessPanel and the handler compile, and so does the script.
TEST_F(PnlClassTest, ASmallPanelFunctionsSourceAndScriptCompile)
{
    ExpectOnlyTheDiagramMissing(PanelFunction("Edit Customer", "EditCust", 1, [](JnPanel* pLayout) {
        JnPnlElem* pMenu = Add(pLayout, 24);
        JnPnlElem* pFile = Add(pMenu, 25, "&File");
        JnPnlElem* pSave = Add(pFile, 25, "&Save");
        Add(pLayout, 36, "OK");
        JnPnlElem* pBar = Add(pLayout, 33, "Toolbar");
        JnPnlElem* pButton = Add(pBar, 34);
        pButton->SetIdProperty(39, pSave);
        Add(pBar, 42);
    }));
    const std::string str = Source("EditCust");
    EXPECT_NE(str.find("class RyPnl_EditCust: public RyPanel\n{\npublic:\n"), std::string::npos) << str;
    EXPECT_NE(str.find("    BOOL fAccessPanel(AccMode e_access_request);\n"), std::string::npos);
    EXPECT_NE(str.find("RyPnl_EditCust::RyPnl_EditCust(const pRyFunctionData p_function_data): "
                       "RyPanel(p_function_data)\n{\n"),
              std::string::npos);
    EXPECT_NE(str.find("if( !Init(WinShell, /*Window Style*/ *((DWORD*)(RyRCDATA( pnl, 5150 ).pGetData())), "
                       "0L | RYPS_MENU | RYPS_TOOLBAR, /*Scale*/0x00100008, PlaceDefault, FALSE) )"),
              std::string::npos)
        << str;
    EXPECT_NE(str.find("    CreateToolbar(\" \");\n"), std::string::npos) << "\"Toolbar\" is created blank";
    EXPECT_EQ(iCount(str, "AddSpeedButton(-1, -1);\n"), 2) << "the separator and the end";
    EXPECT_NE(str.find("    LoadControls();\n"), std::string::npos);
    EXPECT_NE(str.find("    SetContextMenu(-1 /*LeftMenuId*/, -1 /*RightMenuId*/);\n"), std::string::npos);
    EXPECT_NE(str.find("BOOL RyPnl_EditCust::fAccessPanel(AccMode e_access_request)\n{\n"), std::string::npos);
    EXPECT_NE(str.find("void RyPnl_EditCust::PanelHandler()\n{\n"), std::string::npos);
    ExpectCompiles("EditCust");
    ExpectScriptCompiles("EditCust");
}

// Window kinds outside the known ones are top windows; a panel without tool bars creates
// none; a tool bar keeps a name other than exactly "Toolbar"; a key names its button, and a
// key on a menu item without logical event writes nothing; a report gets no panel class.
TEST_F(PnlClassTest, WindowKindsToolBarsAndReports)
{
    ExpectOnlyTheDiagramMissing(PanelFunction("Odd Window", "OddWin", 0));
    std::string str = Source("OddWin");
    EXPECT_NE(str.find("if( !Init(WinTop, "), std::string::npos) << str;
    EXPECT_EQ(str.find("CreateToolbar"), std::string::npos);
    EXPECT_EQ(str.find("AddSpeedButton"), std::string::npos);
    ExpectCompiles("OddWin");

    ExpectOnlyTheDiagramMissing(PanelFunction("Popup Window", "PopWin", 3, [](JnPanel* pLayout) {
        JnPnlElem* pMenu = Add(pLayout, 24);
        JnPnlElem* pEdit = Add(pMenu, 25, "&Edit");
        JnPnlElem* pCopy = Add(pEdit, 25, "&Copy");
        JnPnlElem* pOk = Add(pLayout, 36, "OK");
        JnPnlElem* pKeys = Add(pLayout, 46);
        JnPnlElem* pF3 = Add(pKeys, 45);
        EXPECT_TRUE(pF3->fSetPropertyValue(92, 0x72L));
        EXPECT_TRUE(pF3->SetIdProperty(93, pOk));
        // A menu item without logical event: no key.
        JnPnlElem* pF4 = Add(pKeys, 45);
        EXPECT_TRUE(pF4->fSetPropertyValue(92, 0x73L));
        EXPECT_TRUE(pF4->SetIdProperty(93, pCopy));
        JnPnlElem* pBar = Add(pLayout, 33);
        EXPECT_TRUE(pBar->fSetPropertyValue(20, "toolbar"));
        Add(pBar, 42);
    }));
    str = Source("PopWin");
    EXPECT_NE(str.find("if( !Init(WinPopUp, "), std::string::npos) << str;
    EXPECT_NE(str.find("    CreateToolbar(\"toolbar\");\n"), std::string::npos) << str;
    EXPECT_EQ(iCount(str, "AddKeyBoardEvent("), 1) << str;
    // The key code is kept by mode and survives the layout's save.
    EXPECT_TRUE(std::regex_search(str, std::regex(R"(\n    AddKeyBoardEvent\(0x00000072, 1[5-9][0-9]\);\n)"))) << str;
    ExpectCompiles("PopWin");
    ExpectScriptCompiles("PopWin");

    ExpectOnlyTheDiagramMissing(PanelFunction("Print Customer", "PrtCust", 1, nullptr, true));
    str = Source("PrtCust");
    EXPECT_EQ(str.find("RyPnl_PrtCust"), std::string::npos) << str;
    ExpectCompiles("PrtCust");
}

// The custom controls of a client area: each is created by its class file, class and element
// name at its place and size, takes its
// property text and event mapping, then its colours, font, mouse pointer, disabled and hidden
// states and tab sequence, all outside the 32-bit build; a panel without a client area writes
// no block.
TEST_F(PnlClassTest, TheClientAreasCustomControls)
{
    ExpectOnlyTheDiagramMissing(PanelFunction("Gauge Window", "GaugeWin", 1, [](JnPanel* pLayout) {
        JnPnlElem* pClient = Add(pLayout, 35);
        JnPnlElem* pGauge = Add(pClient, 100);
        // The control takes the element's name.
        pGauge->SetName("Gauge1");
        JnSvPoint pt;
        pt.SetPair(40, 30);
        EXPECT_TRUE(pGauge->fSetPropertyValue(0, &pt, nullptr));
        pt.SetPair(120, 24);
        EXPECT_TRUE(pGauge->fSetPropertyValue(1, &pt, nullptr));
        EXPECT_TRUE(pGauge->fSetPropertyValue(173, "GAUGE"));
        EXPECT_TRUE(pGauge->fSetPropertyValue(174, "C:\\VB\\GAUGE.VBX"));
        EXPECT_TRUE(pGauge->fSetPropertyValue(175, "Min=0"));
        EXPECT_TRUE(pGauge->fSetPropertyValue(178, "Max=\"100\""));
        EXPECT_TRUE(pGauge->fSetPropertyValue(179, "Change=OK"));
        EXPECT_TRUE(pGauge->fSetPropertyValue(172, 2L));
        EXPECT_TRUE(pGauge->fSetPropertyValue(177, 1L));
        EXPECT_TRUE(pGauge->fSetPropertyValue(32, LONG{0}));
        EXPECT_TRUE(pGauge->fSetPropertyValue(120, 3L));
        JnSvFont font;
        font.fSetValue("BoldItalic 12 'Arial'");
        EXPECT_TRUE(pGauge->fSetPropertyValue(6, &font, nullptr));
    }));
    std::string str = Source("GaugeWin");
    const size_t iFrom = str.find("#ifndef RY_WIN32\n");
    ASSERT_NE(iFrom, std::string::npos) << str;
    const std::string strBlock = str.substr(iFrom, str.find("#endif // RY_WIN32\n", iFrom) - iFrom);
    for (const char* psz :
         {"    pRyBIVBXControl pVBControl = NULL;\n",
          "    m_pVBXControlManager -> CreateVBXCtrl(\"C:\\\\VB\\\\GAUGE.VBX\", \"GAUGE\", \"Min=0\", 40, 30, 120, 24, "
          "\"Gauge1\");\n",
          "    m_pVBXControlManager -> SetProperty(\"Gauge1\", \"Max=\\\"100\\\"\");\n",
          "    m_pVBXControlManager -> RegisterEvents(\"Gauge1\", \"Change=OK\");\n",
          "    pVBControl = m_pVBXControlManager -> GetControl(\"Gauge1\");\n    if( pVBControl )\n    {\n",
          "        pVBControl -> SetStrProperty(\"FontName\", \"Arial\");\n",
          "        pVBControl -> SetFloatProperty(\"FontSize\", -240.00);\n",
          "        pVBControl -> SetNumProperty(\"FontBold\", 1);\n",
          "        pVBControl -> SetNumProperty(\"FontItalic\", 1);\n",
          "        pVBControl -> SetNumProperty(\"MousePointer\", 2);\n",
          "        pVBControl -> SetNumProperty(\"Enable\", 0);\n",
          "        pVBControl -> SetNumProperty(\"Visible\", 0);\n",
          "        SetTabSequence(pVBControl->m_hWnd, 3);\n    }\n"})
        EXPECT_NE(strBlock.find(psz), std::string::npos) << psz << "\n" << strBlock;
    EXPECT_EQ(strBlock.find("FontUnderline"), std::string::npos);
    EXPECT_EQ(strBlock.find("FontStrikethru"), std::string::npos);
    EXPECT_EQ(strBlock.find("BackColor"), std::string::npos) << "no back colour";
    ExpectCompiles("GaugeWin");

    ExpectOnlyTheDiagramMissing(PanelFunction("Plain Window", "PlainWin", 1));
    EXPECT_EQ(Source("PlainWin").find("RY_WIN32"), std::string::npos);
}

// An heir whose panel is only inherited gets it made real through its inheritance, as the other
// panel generators make theirs (the sample's heir is generated and built whole in the sample's
// tests).
TEST_F(PnlClassTest, AnHeirsOnlyInheritedPanelIsMadeReal)
{
    JnObj* pBase = PanelFunction("Edit Account", "EditAcct", 1);
    JnObj* pHeir = Function("Edit Company Account", "EditCoAcct");
    ModelObjects::Trp(pHeir, pk_VERB_FncIsFnc, pBase);
    const char* pszReport = "Unable to instantiate object 'Panel: Edit Company Account.Edit Account Window'";
    const int nReported = Messages(pszReport);
    {
        JnWinCPPGenerator gen(pHeir);
        EXPECT_TRUE(gen.fIsPanel());
        EXPECT_EQ(gen.iGetErrorCount(), 0);
    }
    EXPECT_EQ(Messages(pszReport), nReported);
    EXPECT_NE(pk_TYPE_Panel->FindObjectByObName("Edit Account Window", pHeir, nullptr, -1, 0), nullptr);
}
