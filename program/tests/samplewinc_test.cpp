// The sample's Windows road: the "gen" batch, as scripts/run-sample --batch runs it, writes the
// panel classes and resource scripts of the maintenance functions "Edit Order", "Edit Order
// Lines" and "Edit Product"; their sources compile against the stub run time and their scripts
// with the resource compiler, the order's statements are written through its Input and Local
// variables, and the order lines' panel shows the grid of lines with its column table. The
// customer's heir, which would take the customer's file name, is refused rather than written
// over the customer's files.
#include "program/tests/cppsyntax.h"
#include "program/tests/rccompile.h"
#include "program/tests/sample_fixture.h"

#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"
#include "program/tests/programfixture.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"

#include <cstring>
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
    // The order's, the customer's and its heir's (scoped under a view of a member entity, not a
    // member of the list itself), the order lines', and the product's, whose entity has a table
    // per language.
    for (const char* pszFile : {"EditOrder", "EditCustomer", "EditCompanyCustomer", "EditOrderLines", "EditProduct"}) {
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
    // The order's conditions and assignments name their fields through the variables.
    const std::string strOrder = ReadFileBytes(WinC("EditOrder.cpp"));
    EXPECT_NE(strOrder.find("// If Local<Order Number> == Input<Order Number>\n"), std::string::npos) << strOrder;
    EXPECT_NE(strOrder.find("// While Local<Order Number> == Input<Order Number>\n"), std::string::npos) << strOrder;
    EXPECT_EQ(strOrder.find(std::string(76, '*') + "\n"), std::string::npos) << strOrder;
}

// "Edit Company Customer" inherits "Edit Customer": the heir takes the customer's language, and
// its files have a name of their own, so both generate, each into its own files. Without that
// name the heir takes the customer's file name too; generated after the customer, it is refused
// (61921 naming the file, the heir and its base) and the customer's files stay as the
// customer's generation wrote them.
TEST_F(SampleWinCTest, TheCustomersHeirIsNotGeneratedOverTheCustomersFiles)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pCustomer = nullptr;
    JnObj* pHeir = nullptr;
    for (JnObj* p : pk_TYPE_Function->Objects().Elements()) {
        if (std::strcmp(p->pszGetName(), "Edit Customer") == 0) pCustomer = p;
        if (std::strcmp(p->pszGetName(), "Edit Company Customer") == 0) pHeir = p;
    }
    ASSERT_TRUE(pCustomer && pHeir);
    {
        JnWinCPPGenerator gen(pCustomer);
        EXPECT_EQ(gen.Generate(), 1);
    }
    const std::string strSource = ReadFileBytes(WinC("EditCustomer.cpp"));
    const std::string strScript = ReadFileBytes(WinC("EditCustomer.rc"));
    ASSERT_NE(strSource.find("Edit Customer"), std::string::npos) << strSource;
    {
        JnWinCPPGenerator gen(pHeir);
        EXPECT_EQ(gen.Generate(), 1);
        EXPECT_EQ(gen.iGetErrorCount(), 0);
    }
    EXPECT_NE(ReadFileBytes(WinC("EditCompanyCustomer.cpp")).find("Edit Company Customer"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(WinC("EditCustomer.cpp")), strSource);
    EXPECT_EQ(ReadFileBytes(WinC("EditCustomer.rc")), strScript);
    // The heir without a file name of its own.
    JnTriple* pOwnName = nullptr;
    for (JnTriple* t = pHeir->pkGetTriples(); t; t = t->pkNext())
        if (t->pkGetVerb() == pk_VERB_FncFileNme) pOwnName = t;
    ASSERT_TRUE(pOwnName);
    ASSERT_TRUE(pOwnName->pkRemoveTriple());
    const char* pszRefusal =
        "The file 'EditCustomer' of 'Edit Company Customer' was not generated: the file of 'Edit Customer' has that "
        "name.";
    const int nBefore = CountStoredMessages(*pApp, pszRefusal);
    {
        JnWinCPPGenerator gen(pHeir);
        EXPECT_EQ(gen.Generate(), 0);
        EXPECT_GT(gen.iGetErrorCount(), 0);
    }
    EXPECT_EQ(CountStoredMessages(*pApp, pszRefusal), nBefore + 1);
    EXPECT_EQ(ReadFileBytes(WinC("EditCustomer.cpp")), strSource);
    EXPECT_EQ(ReadFileBytes(WinC("EditCustomer.rc")), strScript);
    pApp->ExitInstance();
}

// Every Windows C++ function the batch writes: each source compiles against the stub run time
// beside its header, and each resource script with the resource compiler.
TEST_F(SampleWinCTest, EverySourceAndScriptTheGenBatchWritesCompiles)
{
    EXPECT_EQ(Batch("gen"), JnProgramApp::kExitNormal) << Log();
    int nSources = 0;
    int nScripts = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(m_dir.File("src/winc"), ec)) {
        const fs::path path = entry.path();
        SCOPED_TRACE(path.filename().string());
        if (path.extension() == ".cpp") {
            ++nSources;
            EXPECT_TRUE(fs::exists(fs::path(path).replace_extension(".h")));
            const CppSyntaxResult result = CheckCppSyntax(path.string());
            EXPECT_TRUE(result.ok()) << result.strOutput;
        } else if (path.extension() == ".rc") {
            ++nScripts;
            const std::string strOutput = CompileResourceScript(path.string(), m_dir.path());
            EXPECT_NE(strOutput.find("compiled"), std::string::npos) << strOutput;
        }
    }
    EXPECT_FALSE(ec) << ec.message();
    EXPECT_GT(nSources, 0);
    EXPECT_GT(nScripts, 0);
}
