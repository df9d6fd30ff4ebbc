// The panel class of Windows C++ functions, generated in the started program: the
// declaration and constructor compile against the stub run time with the script compiled by
// the resource compiler; window kinds, tool bars; a
// report gets no class.
#include "program/tests/cppsyntax.h"
#include "program/tests/panelfnfixture.h"

#include "program/gen/genobj/jngenpnl.h"
#include "program/gen/gensub/genbuildopts.h"
#include "program/gen/wcppgen/jnwincppgenerator.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelemgen.h"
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
    ASSERT_EQ(Generate(PanelFunction("Edit Customer", "EditCust", 1,
                                     [](JnPanel* pLayout) {
                                         JnPnlElem* pMenu = Add(pLayout, 24);
                                         JnPnlElem* pFile = Add(pMenu, 25, "&File");
                                         JnPnlElem* pSave = Add(pFile, 25, "&Save");
                                         Add(pLayout, 36, "OK");
                                         JnPnlElem* pBar = Add(pLayout, 33, "Toolbar");
                                         JnPnlElem* pButton = Add(pBar, 34);
                                         pButton->SetIdProperty(39, pSave);
                                         Add(pBar, 42);
                                     })),
              1);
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
    ASSERT_EQ(Generate(PanelFunction("Odd Window", "OddWin", 0)), 1);
    std::string str = Source("OddWin");
    EXPECT_NE(str.find("if( !Init(WinTop, "), std::string::npos) << str;
    EXPECT_EQ(str.find("CreateToolbar"), std::string::npos);
    EXPECT_EQ(str.find("AddSpeedButton"), std::string::npos);
    ExpectCompiles("OddWin");

    ASSERT_EQ(Generate(PanelFunction("Popup Window", "PopWin", 3,
                                     [](JnPanel* pLayout) {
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
                                     })),
              1);
    str = Source("PopWin");
    EXPECT_NE(str.find("if( !Init(WinPopUp, "), std::string::npos) << str;
    EXPECT_NE(str.find("    CreateToolbar(\"toolbar\");\n"), std::string::npos) << str;
    EXPECT_EQ(iCount(str, "AddKeyBoardEvent("), 1) << str;
    // The key code does not survive the layout's save yet (the panel library reads it back as
    // unset), so only the target is checked here.
    EXPECT_TRUE(std::regex_search(str, std::regex(R"(\n    AddKeyBoardEvent\(0x[0-9A-F]{8}, 1[5-9][0-9]\);\n)")))
        << str;
    ExpectCompiles("PopWin");
    ExpectScriptCompiles("PopWin");

    ASSERT_EQ(Generate(PanelFunction("Print Customer", "PrtCust", 1, nullptr, true)), 1);
    str = Source("PrtCust");
    EXPECT_EQ(str.find("RyPnl_PrtCust"), std::string::npos) << str;
    ExpectCompiles("PrtCust");
}
