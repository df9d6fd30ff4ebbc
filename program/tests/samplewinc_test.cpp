// The sample's Windows road: the "gen" batch, as scripts/run-sample --batch runs it, writes the
// panel classes and resource scripts of the maintenance functions "Edit Order Lines" and "Edit
// Product"; their sources compile against the stub run time and their scripts with the resource
// compiler, and the order lines' panel shows the grid of lines with its column table.
#include "program/tests/cppsyntax.h"
#include "program/tests/rccompile.h"
#include "program/tests/sample_fixture.h"

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

class SampleWinCTest : public SampleTest {
protected:
    // The batch of the mode on the copy of the sample; the program's exit code.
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

TEST_F(SampleWinCTest, TheGenBatchWritesTheWindowsPanelClassesAndScriptsAndTheyCompile)
{
    EXPECT_EQ(Batch("gen"), JnProgramApp::kExitNormal) << Log();
    const std::string strLog = Log();
    EXPECT_EQ(strLog.find("was not generated"), std::string::npos) << strLog;
    // The order lines', and the product's, whose entity has a table per language.
    for (const char* pszFile : {"EditOrderLines", "EditProduct"}) {
        SCOPED_TRACE(pszFile);
        const std::string strSource = WinC(std::string(pszFile) + ".cpp");
        const std::string strScript = WinC(std::string(pszFile) + ".rc");
        ASSERT_TRUE(fs::exists(strSource));
        ASSERT_TRUE(fs::exists(strScript));
        const CppSyntaxResult result = CheckCppSyntax(strSource);
        EXPECT_TRUE(result.ok()) << result.strOutput;
        const std::string strOutput = CompileResourceScript(strScript, m_dir.path());
        EXPECT_NE(strOutput.find("compiled"), std::string::npos) << strOutput << "\n" << ReadFileBytes(strScript);
        EXPECT_NE(ReadFileBytes(strSource).find(": public RyPanel"), std::string::npos);
    }

    // A grid and its column table.
    const std::string strLines = ReadFileBytes(WinC("EditOrderLines.rc"));
    EXPECT_NE(strLines.find("IDT_CONTROLS RCDATA\n"), std::string::npos);
    EXPECT_NE(strLines.find("RY_CTRL_TYPE_GRID, /* Control Type */"), std::string::npos) << strLines;
    // Its columns: the two fields the layout stores and the view's other two, which the
    // region takes in from the model, each an edit column; and the grid's column table under
    // the grid's id.
    for (const char* pszColumn : {"Ordered Product", "Quantity", "Order Number", "Line Number"})
        EXPECT_NE(strLines.find(std::string("/* Control: ") + pszColumn + " */\n    0xABCD1234L, /* Check */\n"),
                  std::string::npos)
            << pszColumn;
    int nColumns = 0;
    for (size_t i = 0; (i = strLines.find("RY_CTRL_TYPE_GRID_EDIT, /* Control Type */", i)) != std::string::npos; ++i)
        ++nColumns;
    EXPECT_EQ(nColumns, 4) << strLines;
    EXPECT_NE(strLines.find("\n151 RCDATA\n"), std::string::npos) << strLines;
    // The other maintenance functions have no language in the sample.
    for (const char* pszFile : {"EditCustomer.rc", "EditOrder.rc"}) EXPECT_FALSE(fs::exists(WinC(pszFile)));
}
