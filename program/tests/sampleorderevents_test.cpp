// "Edit Order"'s Events Handler on the Windows road: the "gen" batch writes the order panel's
// events OK and Print, the handler's tests of both, the log of "Order has no lines" with the
// order's number, the focus on the order's date and the OK event protected; the source compiles
// against the stub run time and the script with the resource compiler. In the workbench the
// diagram editor shows the handler.
#include "program/tests/cppsyntax.h"
#include "program/tests/rccompile.h"
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/rygeom.h"
#include "program/main/jnwinmdi.h"
#include "resources/ryresids.h"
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

TEST_F(SampleOrderEventsTest, TheOrdersHandlerLogsAnOrderWithoutLinesAndCompiles)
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
            R"(RyMessage::Log\(0, \(RyMsg::RyMsgType\)0, 0, RyString\("Order has no lines"\), [^;]*\(LPCSTR\)v->Order\d+\.Order_Number_\d+\.strGetText\(\) \);)")))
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

    const CppSyntaxResult result = CheckCppSyntax(WinC("EditOrder.cpp"));
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strOrder;
    const std::string strScript = WinC("EditOrder.rc");
    const std::string strOutput = CompileResourceScript(strScript, m_dir.path());
    EXPECT_NE(strOutput.find("compiled"), std::string::npos) << strOutput << "\n" << ReadFileBytes(strScript);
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
