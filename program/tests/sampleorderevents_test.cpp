// The Events Handlers of "Edit Order", "Edit Order Lines" and "Edit Product" on the Windows
// road: the "gen" batch writes the order panel's events OK and Print, the handler's tests of
// both, the log of "Order has no lines" with the order's number, the focus on the order's date
// and the OK event protected; the lines' grid raising "Select" and the focus on the quantity; the
// product's OK button raising "OK" and the focus on its name; the sources compile against the
// stub run time and the scripts with the resource compiler. In the workbench the diagram editor
// shows the order's handler.
#include "program/tests/cppsyntax.h"
#include "program/tests/rccompile.h"
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/adfunc/jnadtextio.h"
#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/rygeom.h"
#include "program/main/jnwinmdi.h"
#include "repository/object/jnobj.h"
#include "resources/ids/ui/actiondiagram.h"
#include "winbase/error/errstore.h"
#include "testsupport/scriptedui.h"

#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace adwalk;

class SampleOrderEventsTest : public SampleTest {
protected:
    int Batch(const char* pszMode)
    {
        auto pApp = MakeApp({Model(), pszMode});
        pApp->InitInstance();
        pApp->ExitInstance();
        return pApp->iExitCode;
    }
    std::string Log() const { return ReadFileBytes(fs::path(Model()).replace_extension(".log").string()); }
    std::string WinC(const std::string& strFile) const { return m_dir.File("src/winc/" + strFile); }
};
} // namespace

TEST_F(SampleOrderEventsTest, TheMaintenanceHandlersAreGeneratedAndCompile)
{
    EXPECT_EQ(Batch("gen"), JnProgramApp::kExitNormal) << Log();
    const std::string strLog = Log();
    EXPECT_EQ(strLog.find(",Error,"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("could not be generated"), std::string::npos) << strLog;

    const std::string strOrder = ReadFileBytes(WinC("EditOrder.cpp"));
    std::map<std::string, std::string> ids;
    const std::regex registered(R"(RegisterLogicalEvent\(\d+ /\*(\w+)\*/, (\d+)\);)");
    for (std::sregex_iterator it(strOrder.begin(), strOrder.end(), registered), end; it != end; ++it)
        ids[(*it)[1].str()] = (*it)[2].str();
    ASSERT_EQ(ids.size(), 2u) << strOrder;
    ASSERT_TRUE(ids.count("OK") && ids.count("Print")) << strOrder;

    const size_t iHandler = strOrder.find("// Events Handler\n");
    ASSERT_NE(iHandler, std::string::npos) << strOrder;
    const std::string strHandler = strOrder.substr(iHandler);
    const size_t iOk = strHandler.find("    if( iGetAction() == " + ids["OK"] + " /* OK */ )\n");
    const size_t iPrint = strHandler.find("    if( iGetAction() == " + ids["Print"] + " /* Print */ )\n");
    ASSERT_NE(iOk, std::string::npos) << strHandler;
    ASSERT_NE(iPrint, std::string::npos) << strHandler;
    EXPECT_EQ(strHandler.find("does not exist"), std::string::npos) << strHandler;
    // On OK: the log with the order's number from the panel's order, then the focus to its date.
    std::smatch log;
    ASSERT_TRUE(std::regex_search(
        strHandler, log,
        std::regex(
            R"(RyMessage::Log\(\d+, \(RyMsg::RyMsgType\)0, 0, RyString\("Order has no lines"\), [^;]*\(LPCSTR\)v->Order\d+\.Order_Number_\d+\.strGetText\(\) \);)")))
        << strHandler;
    const size_t iLog = static_cast<size_t>(log.position(0));
    const size_t iFocus = strHandler.find("StartSetFocus();");
    ASSERT_NE(iFocus, std::string::npos) << strHandler;
    EXPECT_TRUE(iOk < iLog && iLog < iFocus && iFocus < iPrint) << strHandler;
    EXPECT_NE(strHandler.find("_Order_Date_", iFocus), std::string::npos) << strHandler;
    // On Print: the OK event's menu item protected.
    const size_t iState = strHandler.find("// Set State Event: OK, Protect\n", iPrint);
    ASSERT_NE(iState, std::string::npos) << strHandler;
    EXPECT_NE(strHandler.find("SetMenuState(", iState), std::string::npos) << strHandler;

    // "Edit Order Lines": selecting a line of the grid raises "Select", the record switch of the
    // grid's region, and the handler sets the focus on the line's quantity.
    const std::string strLines = ReadFileBytes(WinC("EditOrderLines.cpp"));
    std::smatch select;
    ASSERT_TRUE(std::regex_search(strLines, select, std::regex(R"(RegisterLogicalEvent\(\d+ /\*Select\*/, (\d+)\);)")))
        << strLines;
    EXPECT_TRUE(std::regex_search(strLines, std::regex(", EvtRecSwitch, " + select[1].str() + ", "))) << strLines;
    const size_t iLinesHandler = strLines.find("// Events Handler\n");
    ASSERT_NE(iLinesHandler, std::string::npos) << strLines;
    const size_t iSelect =
        strLines.find("    if( iGetAction() == " + select[1].str() + " /* Select */ )\n", iLinesHandler);
    ASSERT_NE(iSelect, std::string::npos) << strLines;
    const size_t iQuantity = strLines.find("StartSetFocus();", iSelect);
    ASSERT_NE(iQuantity, std::string::npos) << strLines;
    EXPECT_NE(strLines.find("_Quantity_", iQuantity), std::string::npos) << strLines;

    // "Edit Product": its panel's OK button raises "OK", and the handler sets the focus on the
    // product's name.
    const std::string strProduct = ReadFileBytes(WinC("EditProduct.cpp"));
    std::smatch ok;
    ASSERT_TRUE(std::regex_search(strProduct, ok, std::regex(R"(RegisterLogicalEvent\(\d+ /\*OK\*/, (\d+)\);)")))
        << strProduct;
    EXPECT_TRUE(std::regex_search(strProduct, std::regex(", EvtPressed, " + ok[1].str() + ", \"OK\", \"OK\"")))
        << strProduct;
    const size_t iProductHandler = strProduct.find("// Events Handler\n");
    ASSERT_NE(iProductHandler, std::string::npos) << strProduct;
    const size_t iProductOk =
        strProduct.find("    if( iGetAction() == " + ok[1].str() + " /* OK */ )\n", iProductHandler);
    ASSERT_NE(iProductOk, std::string::npos) << strProduct;
    const size_t iName = strProduct.find("StartSetFocus();", iProductOk);
    ASSERT_NE(iName, std::string::npos) << strProduct;
    EXPECT_NE(strProduct.find("_Product_Name_", iName), std::string::npos) << strProduct;

    for (const char* pszFile : {"EditOrder", "EditOrderLines", "EditProduct"}) {
        SCOPED_TRACE(pszFile);
        const std::string strSource = WinC(std::string(pszFile) + ".cpp");
        const CppSyntaxResult result = CheckCppSyntax(strSource);
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << ReadFileBytes(strSource);
        const std::string strScript = WinC(std::string(pszFile) + ".rc");
        const std::string strOutput = CompileResourceScript(strScript, m_dir.path());
        EXPECT_NE(strOutput.find("compiled"), std::string::npos) << strOutput << "\n" << ReadFileBytes(strScript);
    }
}

// Each maintenance function's diagram with its Events Handler, and each host screen function's,
// exported, imported back in place of itself and exported again: the handler's lines, no error,
// the same text.
TEST_F(SampleOrderEventsTest, EachHandlerSurvivesItsDiagramsText)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    const struct {
        const char* pszFunction;
        std::vector<std::string> handler;
    } cases[] = {
        {"Edit Order",
         {"\t\xAA+2 Events Handler\r\n", "\t\t\xAA+3 Event Event: OK\r\n",
          "\t\t\t\xAA+4 Log Message Message: Order has no lines\r\n", "\t\t\t\xAA+4 Set Focus Order<Order Date>\r\n",
          "\t\t\xAA+3 Event Event: Print\r\n", "\t\t\t\xAA+4 Set State Event: OK, Protect\r\n"}},
        {"Edit Order Lines",
         {"\t\xAA+2 Events Handler\r\n", "\t\t\xAA+3 Event Event: Select\r\n",
          "\t\t\t\xAA+4 Set Focus Order Lines<Quantity>\r\n"}},
        {"Edit Product",
         {"\t\xAA+2 Events Handler\r\n", "\t\t\xAA+3 Event Event: OK\r\n",
          "\t\t\t\xAA+4 Set Focus Panel<Product Name>\r\n"}},
        // The host screens' loops: their Enter events go in as the export writes them.
        {"Maintain Products", {"Events Handler\r\n", " Event Event: Enter\r\n"}},
        {"Browse Products", {"Events Handler\r\n", " Event Event: Enter\r\n"}},
        {"Pick Product", {"Events Handler\r\n", " Event Event: Enter\r\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszFunction);
        JnObj* pFunction = pkFunction(c.pszFunction);
        ASSERT_NE(pFunction, nullptr);
        const std::string strText = XMLExportAD(pFunction, nullptr, false).c_str();
        size_t at = 0;
        for (const std::string& strLine : c.handler) {
            at = strText.find(strLine, at);
            ASSERT_NE(at, std::string::npos) << strLine << "\n" << strText;
        }
        const int32_t lErrors = pApp->pkErrStore->lGetError();
        XMLImportAD(pFunction, RyString(strText.c_str()), true);
        EXPECT_EQ(pApp->pkErrStore->lGetError(), lErrors) << "last message " << pApp->pkErrStore->GetLastErrorId();
        EXPECT_EQ(std::string(XMLExportAD(pFunction, nullptr, false).c_str()), strText);
    }
    pApp->ExitInstance();
}

// The diagram editor on "Edit Order" shows its handler with both events, the log of the message
// and the state; the picture shows the whole handler.
TEST_F(SampleOrderEventsTest, TheEditorShowsTheOrdersHandler)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    const std::vector<std::string> lines = Lines(editor);
    auto at = [&](const std::string& strText) {
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& s) { return s.substr(s.find(' ') + 1) == strText; });
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    };
    std::string strAll;
    for (const std::string& s : lines) strAll += s + "\n";
    const int iComment = at("What the order's panel asks for");
    const int iOk = at("Event Event: OK");
    const int iLog = at("Log Message Message: Order has no lines");
    const int iPrint = at("Event Event: Print");
    const int iState = at("Set State Event: OK, Protect");
    ASSERT_GE(iComment, 1) << strAll;
    EXPECT_TRUE(iComment < iOk && iOk < iLog && iLog < iPrint && iPrint < iState) << strAll;
    const std::string& strHandler = lines[static_cast<size_t>(iComment - 1)];
    EXPECT_EQ(strHandler.substr(strHandler.find(' ') + 1), "Events Handler") << strAll;

    // The handler at the top of the window.
    SelectLine(editor, iComment - 1);
    editor.ChangeSize(Dimension(620, 540));
    editor.rkGetBox().pkList()->SetTopIndex(iComment - 1);
    for (int i = 0; pApp->OnIdle(i); ++i) {
    }
    EXPECT_TRUE(editor.Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-edit-order-events.png")));
    pApp->ExitInstance();
}
