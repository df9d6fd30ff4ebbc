// The sample's calling functions in the workbench started in process on a copy of the bundled
// sample: the batch writes "Check Order", whose Exec SQL, source code object, Call and Go Sub
// compile against the stub run time; the object browser's Generate on the HP-UX function
// "Ship Order" writes the internal functions it reaches into its own files.
#include "program/tests/sample_fixture.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/csharpgen/rycsharpgenerator.h"
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"
#include "program/genui/jngenstatwin.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/tests/cppsyntax.h"
#include "program/tests/cssyntax.h"
#include "program/tests/javasyntax.h"
#include "program/tests/xamlcheck.h"
#include "testsupport/commandoutput.h"

#include "platform/rygui/rycontrol.h"
#include "winbase/main/jnwinmdibase.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/metadata/jnmetatypes.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/generate.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}
} // namespace

using CallSampleTest = SampleTest;

TEST_F(CallSampleTest, TheBatchWritesCheckOrdersCallsAndTheyCompile)
{
    auto pApp = MakeApp({Model(), "gen"});
    EXPECT_FALSE(pApp->InitInstance());
    pApp->ExitInstance();
    EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitNormal);
    const std::string strFile = m_dir.File("src/winc/ChkOrder.cpp");
    const std::string strSource = ReadFileBytes(strFile);
    const std::string strHeader = ReadFileBytes(m_dir.File("src/winc/ChkOrder.h"));
    ASSERT_FALSE(strSource.empty());
    const CppSyntaxResult result = CheckCppSyntax(strFile);
    EXPECT_TRUE(result.ok()) << strFile << "\n" << result.strOutput;

    // The Exec SQL: the wrapper with the result's one column, the statement with the order
    // number formatted as a long, the view status after it (the sample's status field is the
    // C# form, a text, which the C++ run time does not take).
    const size_t iSql = strSource.find(
        "    theWrapper -> ExecSql(\"SELECT COUNT(*) FROM LINEVW WHERE ORDER_NUMBER = %ld\" ,\n    in->Checked_Order");
    ASSERT_NE(iSql, std::string::npos) << strSource;
    EXPECT_NE(strSource.find("static int ESQL_VIO_NUM_FIELDS=1;\n"), std::string::npos);
    EXPECT_LT(strSource.find("theWrapper = p_fnc_data->AllocateWrapper(RYDLL_NAME, ESQL_VIEW_NAME,"), iSql);
    EXPECT_EQ(strSource.find(".GetData()\n    );\n\n    theWrapper->RySetVioStatus();\n", iSql),
              strSource.find(".GetData()", iSql));

    // Log Line: its include in the header once, its text inline after the preparation, with
    // the two arguments and printf's own percents.
    EXPECT_EQ(iCount(strHeader, "#include <cstdio>\n"), 1) << strHeader;
    const size_t iLog = strSource.find("    RyUserAPI::PrepareAPICall(p_fnc_data);\n"
                                       "    std::printf(\"order %s: %s lines\\n\", in->Checked_Order");
    ASSERT_NE(iLog, std::string::npos) << strSource;
    EXPECT_NE(strSource.find(".GetText(), v->Counted", iLog), std::string::npos);

    // The Call: ten occurrences filled from four, the fifth on emptied, with the warning in the
    // file and the log; the running total copied back after the call.
    const size_t iWarning = strSource.find("// W-BLD-1715:Number of occurrences differs for parameter");
    const size_t iLoop = strSource.find("<10; imx_0++)\n");
    const size_t iCall = strSource.find("    RyCallMgr::Call(p_fnc_data, &v->RyIn_");
    ASSERT_NE(iCall, std::string::npos) << strSource;
    EXPECT_LT(iLog, iWarning);
    EXPECT_LT(iWarning, iLoop);
    EXPECT_LT(iLoop, iCall);
    EXPECT_NE(strSource.find("        if( imx_0 < 4 )\n", iLoop), std::string::npos);
    EXPECT_LT(strSource.find(".SetEmpty(); /* Set Break Table/Break Quantity to Empty */", iLoop), iCall);
    const size_t iBack = strSource.find("    v->Total", iCall);
    EXPECT_LT(iBack, strSource.find("// Restore occurrence number for Breaks", iCall)) << strSource;
    EXPECT_NE(strSource.find(" = v->RyIn_", iBack), std::string::npos);
    EXPECT_EQ(iCount(ReadFileBytes(m_dir.File("ORDERS.log")), "BLD1715"), 1);

    // The Go Sub calls the subroutine, which adds the amount to the total.
    const size_t iGoSub =
        strSource.find("1(p_fnc_data);\n    if( p_fnc_data -> f_function_returned )\n        return;\n", iCall);
    EXPECT_NE(iGoSub, std::string::npos) << strSource;
    const size_t iSubroutine = strSource.find("#define __RY_SUBROUTINE__ \"Add To Total\"\n");
    EXPECT_LT(iGoSub, iSubroutine);
    EXPECT_NE(strSource.find(" = v->Total", iSubroutine), std::string::npos);
}

// With "Create C# interface classes" on in the copy's build file, the batch writes the C#
// parameter classes of the C++ function "Price Line" under its package, and they compile.
TEST_F(CallSampleTest, TheBatchWritesTheCSharpParameterClassesOfPriceLineAndTheyCompile)
{
    const std::string strBuild = m_dir.File("ORDERS.bld");
    WriteFileBytes(strBuild, ReadFileBytes(strBuild) + "[Service generation options]\nCreate C# interface classes=1\n");
    auto pApp = MakeApp({Model(), "gen"});
    EXPECT_FALSE(pApp->InitInstance());
    pApp->ExitInstance();
    EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitNormal);
    const std::string strFolder = m_dir.File("src/csharp/Src/ORDERS");
    const std::string strIn = ReadFileBytes(strFolder + "/PriceLine_RyIn.cs");
    const std::string strOut = ReadFileBytes(strFolder + "/PriceLine_RyOut.cs");
    EXPECT_EQ(iCount(strIn, "public sealed class PriceLine_RyIn : RyVariableGroupX\n"), 1) << strIn;
    EXPECT_EQ(iCount(strIn, "addVariable(\"PriceLine_Unit20Price\", initvarPriceLine_PriceLine_Unit20Price());"), 3)
        << strIn;
    EXPECT_EQ(iCount(strOut, "public sealed class PriceLine_RyOut : RyVariableGroupX\n"), 1) << strOut;
    EXPECT_NE(strOut.find("// Line Amount Variable\n"), std::string::npos) << strOut;
    // The interface classes alone: no function file of the C++ function in the C# folder.
    EXPECT_FALSE(std::filesystem::exists(strFolder + "/PriceLine_RyFnc.cs"));
    if (!fHaveCSharpCompiler()) return;
    const CSharpSyntaxResult result =
        CheckCSharpSyntax({strFolder + "/PriceLine_RyIn.cs", strFolder + "/PriceLine_RyOut.cs"});
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strIn << strOut;
}

// The sample's build file sets "Create Java interface classes": the batch writes the Java
// parameter classes of the C++ function "Price Line" under its package, they compile, and the
// batch ends with 0.
TEST_F(CallSampleTest, TheBatchWritesTheJavaParameterClassesOfPriceLineAndTheyCompile)
{
    auto pApp = MakeApp({Model(), "gen"});
    EXPECT_FALSE(pApp->InitInstance());
    pApp->ExitInstance();
    EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitNormal);
    const std::string strFolder = m_dir.File("src/java/Src/ORDERS");
    const std::string strIn = ReadFileBytes(strFolder + "/PriceLine_RyIn.java");
    const std::string strOut = ReadFileBytes(strFolder + "/PriceLine_RyOut.java");
    EXPECT_EQ(iCount(strIn, "public final class PriceLine_RyIn extends RyVariableGroupX\n"), 1) << strIn;
    EXPECT_EQ(iCount(strOut, "public final class PriceLine_RyOut extends RyVariableGroupX\n"), 1) << strOut;
    EXPECT_NE(strOut.find("// Line Amount Variable\n"), std::string::npos) << strOut;
    // The interface classes alone: no function file of the C++ function in the Java folder.
    EXPECT_FALSE(std::filesystem::exists(strFolder + "/PriceLine_RyFnc.java"));
    const JavaSyntaxResult result =
        CheckJavaSyntax({strFolder + "/PriceLine_RyIn.java", strFolder + "/PriceLine_RyOut.java"});
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strIn << strOut;
}

// The C# functions "Quote Order" and "Quote Line": the statements of "Price Line" over the
// order's own variables, a call of the C# function with bound, literal and dual parameters
// and of the C++ function; both generate without errors and compile with the parameter
// classes of the functions called.
TEST_F(CallSampleTest, TheCSharpQuoteFunctionsGenerateTheirStatementsAndCallsAndCompile)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    // The caller first: it writes the called C# function's parameter classes, which that
    // function's own run, a run of its own, writes again.
    for (const char* pszFunction : {"Quote Order", "Quote Line"}) {
        JnGnrNewRun();
        JnObj* pFunction = pk_TYPE_Function->FindObject(pszFunction, nullptr, nullptr, -1, 0, 0);
        ASSERT_NE(pFunction, nullptr) << pszFunction;
        RyCSharpGenerator gen(pFunction, 0);
        EXPECT_EQ(gen.Generate(), 1) << pszFunction;
        EXPECT_EQ(gen.iGetErrorCount(), 0) << pszFunction;
    }
    const std::string strFolder = m_dir.File("src/csharp/Src/Orders/Client/");
    const std::string strOrder = ReadFileBytes(strFolder + "QuoteOrder_RyFnc.cs");
    const std::string strLine = ReadFileBytes(strFolder + "QuoteLine_RyFnc.cs");
    ASSERT_FALSE(strOrder.empty());
    ASSERT_FALSE(strLine.empty());
    EXPECT_EQ(strOrder.find("E* "), std::string::npos) << strOrder;
    for (const char* psz :
         {"// Start of CASE block\n", "while(", ".round(", "fnc.RySbr_QuoteOrder1();\n",
          "internal void RySbr_QuoteOrder1()\n", "@CALLED_IMPLEMENTAION_NAME=QuoteLine", "@CALLED_TYPE=INTERNAL",
          "@CALLED_IMPLEMENTAION_NAME=PriceLine", "getCallMgr().getRyRunnable("})
        EXPECT_NE(strOrder.find(psz), std::string::npos) << psz << "\n" << strOrder;
    // Two call blocks; the dual amount comes back after its run.
    EXPECT_EQ(iCount(strOrder, "getCallMgr().setFailedFunctinCall(ryrun);"), 2) << strOrder;
    const size_t iRun = strOrder.find("getCallMgr().getRyRunnable(");
    EXPECT_NE(strOrder.find("getRyVariableGroupX(\"Orders.Client.QuoteLine_RyIn\")", iRun), std::string::npos)
        << strOrder;
    EXPECT_NE(strLine.find("public sealed class QuoteLine_RyFnc : RyFunction\n"), std::string::npos) << strLine;
    if (!fHaveCSharpCompiler()) return;
    const std::string strPriceLine = m_dir.File("src/csharp/Src/ORDERS/PriceLine");
    std::vector<std::string> files = {strPriceLine + "_RyIn.cs", strPriceLine + "_RyOut.cs"};
    for (const char* pszFile : {"QuoteOrder_RyFnc.cs", "QuoteOrder_RyIn.cs", "QuoteOrder_RyOut.cs",
                                "QuoteLine_RyFnc.cs", "QuoteLine_RyIn.cs", "QuoteLine_RyOut.cs"})
        files.push_back(strFolder + pszFile);
    const CSharpSyntaxResult result = CheckCSharpSyntax(files);
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strOrder << strLine;
    // The judge refuses the caller without its input group's class.
    files.erase(files.begin() + 3);
    EXPECT_FALSE(CheckCSharpSyntax(files).ok());
    pApp->ExitInstance();
}

// The Java function "Check Stock": the calls of the Java "Stock Line" and the C++ "Price
// Line", the source code object with its import, the JDBC view's Fetch EQ, Update, Select Where
// and Commit, the prepared SQL, the message and the Go Sub; with "Stock Line" it generates
// without errors, and both compile with their parameter classes and Price Line's.
TEST_F(CallSampleTest, TheJavaCheckStockGeneratesItsStatementsAndCallsAndCompiles)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    std::vector<std::string> strings;
    for (const char* pszFunction : {"Check Stock", "Stock Line"}) {
        JnGnrNewRun();
        JnObj* pFunction = pk_TYPE_Function->FindObject(pszFunction, nullptr, nullptr, -1, 0, 0);
        ASSERT_NE(pFunction, nullptr) << pszFunction;
        RyJavaGenerator gen(pFunction, 0);
        EXPECT_EQ(gen.Generate(), 1) << pszFunction;
        EXPECT_EQ(gen.iGetErrorCount(), 0) << pszFunction;
        if (strings.empty())
            for (const auto& entry : gen.rkGetStrings().rkGetEntries()) strings.push_back(entry.strText);
    }
    const std::string strFolder = m_dir.File("src/java/Src/Orders/Client/");
    const std::string strCheck = ReadFileBytes(strFolder + "CheckStock_RyFnc.java");
    ASSERT_FALSE(strCheck.empty());
    EXPECT_EQ(strCheck.find("E* "), std::string::npos) << strCheck;
    for (const char* psz :
         {"\"Orders.Client.StockLine_RyFnc\",\"Internal\", \"Java\", \"\" );\n",
          "\"ORDERS.PriceLine_RyFnc\",\"Internal\", \"WinC\", \"\" );\n", "\nimport java.text.*;\n",
          "            NumberFormat.getInstance();\n", "getDBMgr().fetchx(sqlString, keyFields, v.getVariable(",
          "getDBMgr().updatex( sqlString, keyFields, this) ;\n",
          "getDBMgr().selectWherex( sqlString, whereString, keyFields, null, 0, this) ;\n",
          "getDBMgr().commitx(this);\n",
          "getDBMgr().execSQLx(\"SELECT COUNT(*) FROM STOCKVW WHERE ORDER_NUMBER = ?\",\n",
          "getApp().logx(getLocalisationProperty(\"String.100\"), msgParms, RyApplication.LOG);\n",
          "            RySbr_CheckStock1();\n", "    void RySbr_CheckStock1()\n"})
        EXPECT_EQ(iCount(strCheck, psz), 1) << psz << "\n" << strCheck;
    // The Fetch and the Select Where read the view; the view is of the language "JDBC": no row
    // limit, the key sequence set.
    EXPECT_EQ(iCount(strCheck, "\"FROM STOCKVW \" + \n"), 2) << strCheck;
    EXPECT_NE(strCheck.find("setKeySequencex(keySequence);\n"), std::string::npos) << strCheck;
    // The message is a pattern: its own braces quoted, its apostrophe doubled.
    EXPECT_EQ(strings, std::vector<std::string>{"Order {0} is short of stock: it\\'\\'s \\'{\\'0\\'}\\' lines"});
    std::vector<std::string> files = {m_dir.File("src/java/Src/ORDERS/PriceLine_RyIn.java"),
                                      m_dir.File("src/java/Src/ORDERS/PriceLine_RyOut.java")};
    for (const char* pszFile : {"CheckStock_RyFnc.java", "CheckStock_RyIn.java", "CheckStock_RyOut.java",
                                "StockLine_RyFnc.java", "StockLine_RyIn.java", "StockLine_RyOut.java"})
        files.push_back(strFolder + pszFile);
    const JavaSyntaxResult result = CheckJavaSyntax(files);
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strCheck;
    // The judge refuses the caller with a view statement cut short.
    std::string strCut = strCheck;
    strCut.replace(strCut.find("getDBMgr().commitx(this);"), 25, "getDBMgr().commitx(this;");
    WriteFileBytes(strFolder + "CheckStock_RyFnc.java", strCut);
    EXPECT_FALSE(CheckJavaSyntax(files).ok());
    pApp->ExitInstance();
}

// The HP-UX function is in no list: its user generates it from the object browser.
TEST_F(CallSampleTest, GenerateOnTheHpuxFunctionWritesItsInternalFunctionsIntoItsFiles)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinObjectBrowser* pBrowser = nullptr;
    for (JnWinPalette* p : pApp->pkMainFrame->rkGetPaletteWins())
        if (auto* pOne = dynamic_cast<JnWinObjectBrowser*>(p)) pBrowser = pOne;
    ASSERT_NE(pBrowser, nullptr);
    MenuCommandEvt functions(kCmdShowFunctions, 0);
    pBrowser->Dispatch(functions);
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    JnBoxEntry* pEntry = nullptr;
    for (JnBoxEntry* p : box.rkGetTree())
        if (std::strcmp(p->pszGetName(), "Ship Order") == 0) pEntry = p;
    ASSERT_NE(pEntry, nullptr);
    box.SetCurrentSelected(pEntry);
    pBrowser->SetFlags(box.GetCurrentSelected());
    EXPECT_EQ(pBrowser->GetFlags()[kCmdGenerate], 1);
    MenuCommandEvt generate(kCmdGenerate, 0);
    pBrowser->Dispatch(generate);
    JnGenStatWin* pWin = pkGetGenStatWin();
    ASSERT_NE(pWin, nullptr);
    EXPECT_TRUE(pWin->m_fFinished);
    Control* pStatus = pWin->GetControl(kCtlGenStatusText);
    ASSERT_NE(pStatus, nullptr);
    EXPECT_EQ(std::string(pStatus->GetText().c_str()), "Success");
    CloseGenStatus();
    pApp->ExitInstance();

    const std::string strDir = m_dir.File("src/hpuxc/");
    const std::string strSource = ReadFileBytes(strDir + "ShipOrd.cpp");
    const std::string strHeader = ReadFileBytes(strDir + "ShipOrd.h");
    // The internal functions' implementation names, as the header's call records give them.
    auto implementation = [&](const std::string& strFunction) {
        const std::string strRecord = "@CALLED_FUNCTION=" + strFunction + "\n@CALLED_IMPLEMENTAION_NAME=";
        const size_t i = strHeader.find(strRecord);
        if (i == std::string::npos) return std::string();
        const size_t iFrom = i + strRecord.size();
        return strHeader.substr(iFrom, strHeader.find('\n', iFrom) - iFrom);
    };
    const std::string strLine = implementation("Ship Line");
    const std::string strNote = implementation("Ship Note");
    ASSERT_FALSE(strLine.empty()) << strHeader;
    ASSERT_FALSE(strNote.empty()) << strHeader;
    // Ship Order, then each internal function once, with the prototypes in the header.
    const size_t iOrder = strSource.find("RY_EXTERNAL_FNC ");
    const size_t iLine = strSource.find("RY_INTERNAL_FNC " + strLine + "(pRyFncParameter p_parameter)\n{");
    const size_t iNote = strSource.find("RY_INTERNAL_FNC " + strNote + "(pRyFncParameter p_parameter)\n{");
    ASSERT_NE(iOrder, std::string::npos) << strSource;
    EXPECT_LT(iOrder, iLine);
    EXPECT_LT(iLine, iNote);
    EXPECT_NE(iNote, std::string::npos) << strSource;
    EXPECT_EQ(iCount(strSource, "RY_INTERNAL_FNC " + strNote + "(pRyFncParameter p_parameter)\n{"), 1);
    for (const std::string& strName : {strLine, strNote})
        EXPECT_NE(strHeader.find("\nRY_INTERNAL_FNC " + strName + "(pRyFncParameter p_parameter);\n"),
                  std::string::npos)
            << strName << "\n"
            << strHeader;
    EXPECT_FALSE(std::filesystem::exists(strDir + "ShipLine.cpp"));
    EXPECT_FALSE(std::filesystem::exists(strDir + "ShipNote.cpp"));
    const CppSyntaxResult result = CheckCppSyntax(strDir + "ShipOrd.cpp");
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

// "Quote Order" reads and writes its order through the view "Order Details": each view
// statement and the embedded SQL set the Environment's "*View status", the message logs the
// order number in its format, the source code object's "using" line heads the file; the
// files compile, and again once the status field is deleted, without any status call.
TEST_F(CallSampleTest, TheCSharpQuoteOrdersViewSqlAndMessageStatementsCompileWithAndWithoutItsStatusField)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    const std::string strFolder = m_dir.File("src/csharp/Src/Orders/Client/");
    auto generate = [&]() {
        for (const char* pszFunction : {"Quote Order", "Quote Line"}) {
            JnGnrNewRun();
            JnObj* pFunction = pk_TYPE_Function->FindObject(pszFunction, nullptr, nullptr, -1, 0, 0);
            EXPECT_NE(pFunction, nullptr) << pszFunction;
            if (!pFunction) return std::string();
            RyCSharpGenerator gen(pFunction, 0);
            EXPECT_EQ(gen.Generate(), 1) << pszFunction;
            EXPECT_EQ(gen.iGetErrorCount(), 0) << pszFunction;
        }
        return ReadFileBytes(strFolder + "QuoteOrder_RyFnc.cs");
    };
    auto compile = [&]() {
        const std::string strPriceLine = m_dir.File("src/csharp/Src/ORDERS/PriceLine");
        std::vector<std::string> files = {strPriceLine + "_RyIn.cs", strPriceLine + "_RyOut.cs"};
        for (const char* pszFile : {"QuoteOrder_RyFnc.cs", "QuoteOrder_RyIn.cs", "QuoteOrder_RyOut.cs",
                                    "QuoteLine_RyFnc.cs", "QuoteLine_RyIn.cs", "QuoteLine_RyOut.cs"})
            files.push_back(strFolder + pszFile);
        return CheckCSharpSyntax(files);
    };
    const std::string strSource = generate();
    ASSERT_FALSE(strSource.empty());
    EXPECT_EQ(strSource.find("E* "), std::string::npos) << strSource;
    const std::string strKey =
        "keyFields.Add(InVariable.getVariable(m_strVarQuoteOrder_Order20Number).getAsRyLongFldField(";
    for (const char* psz : {"// Fetch EQ Order Number\n",
                            "DBMgr.fetchx(sqlString, keyFields, "
                            "v.getVariable(m_strVarQuoteOrder_View), 1, fnc, "
                            "RyDatabaseMgr.MinusOne);\n",
                            "DBMgr.selectWherex( sqlString, whereString, keyFields, null, 0, fnc, "
                            "RyDatabaseMgr.MinusOne) ;\n",
                            "DBMgr.updatex( sqlString, keyFields, fnc) ;\n", "DBMgr.commitx(fnc);\n",
                            "sqlString.Add(\"SELECT COUNT(*), SUM(QUANTITY)      FROM ORDERLINE      WHERE "
                            "ORDER_NUMBER = ?\");\n",
                            "DBMgr.execSQLx(sqlString, sqlFields, RyVG_Local, new String[] "
                            "{m_strVarQuoteOrder_Order20Totals, \"\"}, this, RyDatabaseMgr.MinusOne);\n",
                            "M_RyApp.logx(getLocalisationProperty(\"ORD0003\"), msgParms, RyApplication.LOG);\n",
                            "\n            StringBuilder quoteNote = new StringBuilder(\"Quoted order \");\n"})
        EXPECT_EQ(iCount(strSource, psz), 1) << psz << "\n" << strSource;
    EXPECT_EQ(iCount(strSource, strKey), 1) << strSource;
    // Three view statements and the embedded SQL tell their status; the Commit does not.
    EXPECT_EQ(iCount(strSource, "DBMgr.setViewIOStatusx((RyCharFld)v.getVariable(m_strVarQuoteOrder_Environment)."), 4)
        << strSource;
    // The using line once, among the file's own, not in the statements.
    EXPECT_EQ(iCount(strSource, "\nusing System.Text;\n"), 1) << strSource;
    EXPECT_LT(strSource.find("\nusing System.Text;\n"), strSource.find("namespace Orders.Client{"));
    // The host form "&1" takes the order number.
    EXPECT_EQ(iCount(strSource, "msgParms[0] = InVariable.getVariable(m_strVarQuoteOrder_Order20Number)."), 1)
        << strSource;
    const std::string strText = ReadFileBytes(strFolder + "QuoteOrder.restext");
    EXPECT_NE(strText.find("\nORD0003=Order {0} has no lines\n"), std::string::npos) << strText;
    if (fHaveCSharpCompiler()) {
        const CSharpSyntaxResult result = compile();
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
    }

    // The status field deleted: no status call is left, and the files still compile.
    JnObj* pStatus = pk_TYPE_Field->FindObject("*View status", nullptr, nullptr, -1, 0, 0);
    ASSERT_NE(pStatus, nullptr);
    JnContainer<JnObj> gone;
    gone.AddToTail(pStatus);
    JnContainer<JnDeleteBucket> buckets;
    ASSERT_TRUE(pApp->pkLocalMdl->fDeleteObjects(&gone, &buckets, nullptr));
    buckets.FlushData();
    const std::string strWithout = generate();
    EXPECT_EQ(iCount(strWithout, "setViewIOStatusx"), 0) << strWithout;
    EXPECT_EQ(iCount(strWithout, "DBMgr.fetchx(sqlString, keyFields, "), 1) << strWithout;
    if (fHaveCSharpCompiler()) {
        const CSharpSyntaxResult result = compile();
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strWithout;
    }
    pApp->ExitInstance();
}

// "Browse Customers" and its panel "Customer Browser": the code-behind registers the panel's
// events and keys, sets the states, tests and moves the
// focus and loops over the grid's selected orders; its XAML and resource dictionary pass
// xmllint and the checker, the code-behind compiles with the part made from its XAML, the
// message texts convert with resgen and the pictures are copied beside both.
TEST_F(CallSampleTest, TheCSharpPanelFunctionBrowseCustomersWritesItsCodeXamlDictionaryTextsAndPictures)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    {
        JnGnrNewRun();
        JnObj* pFunction = pk_TYPE_Function->FindObject("Browse Customers", nullptr, nullptr, -1, 0, 0);
        ASSERT_NE(pFunction, nullptr);
        RyCSharpGenerator gen(pFunction, 0);
        EXPECT_EQ(gen.Generate(), 1);
        EXPECT_EQ(gen.iGetErrorCount(), 0);
    }
    pApp->ExitInstance();
    const std::string strFolder = m_dir.File("src/csharp/Src/Orders/Client/");
    const std::string strDictionaryFolder = m_dir.File("src/csharp/ResourceDictionary/US1/");
    const std::string strCodeFile = strFolder + "BrowseCustomers_RyPnl.xaml.cs";
    const std::string strCode = ReadFileBytes(strCodeFile);
    ASSERT_FALSE(strCode.empty());
    for (const char* psz : {"public partial class BrowseCustomers_RyPnl : RyPanel\n", "RegisterKeyboardEvent(\"F3\", ",
                            "RegisterKeyboardEvent(\"Shift+F1\", ", "(Accessmode.IFFOCUS) )\n",
                            "(Accessmode.SETFOCUS);\n", "StartFocusProcess();\n",
                            "M_RyApp.logx(getLocalisationProperty(\"ORD0001\"), msgParms, RyApplication.STATUS);\n",
                            "            setState(\"m_RyPanel150_4\");"})
        EXPECT_EQ(iCount(strCode, psz), 1) << psz << "\n" << strCode;
    EXPECT_EQ(iCount(strCode, "// The Keycode "), 0) << strCode;
    EXPECT_EQ(iCount(strCode, "RegisterLogicalEvent("), 3) << strCode;
    for (const char* pszEvent : {", \"OK\");\n", ", \"Cancel\");\n", ", \"Close\");\n"}) {
        const size_t iEvent = strCode.find(pszEvent);
        ASSERT_NE(iEvent, std::string::npos) << pszEvent;
        EXPECT_EQ(strCode.rfind("RegisterLogicalEvent(", iEvent), strCode.rfind('\n', iEvent) + 13) << pszEvent;
    }
    // The loop over the grid's selected orders.
    const size_t iLoop = strCode.find("// For Each Selected Customer Orders<Order Number>\n");
    ASSERT_NE(iLoop, std::string::npos) << strCode;
    const size_t iFor = strCode.find("for(bool r", iLoop);
    ASSERT_NE(iFor, std::string::npos) << strCode;
    EXPECT_NE(strCode.find(".getFirstSelected();", iFor), std::string::npos) << strCode;
    EXPECT_LT(iFor, strCode.find("// Comment An order chosen in the grid", iLoop));

    // The XAML and the dictionary: well-formed, and what the code-behind names is there.
    const std::string strXaml = strFolder + "BrowseCustomers_RyPnl.xaml";
    const std::string strDictionary = strDictionaryFolder + "Orders/Client/BrowseCustomers_RyPnl.xaml";
    const XamlCheckResult xaml = CheckXaml(strXaml, strCode, false);
    EXPECT_TRUE(xaml.ok()) << xaml.Text() << ReadFileBytes(strXaml);
    const XamlCheckResult dictionary = CheckXaml(strDictionary, strCode, true);
    EXPECT_TRUE(dictionary.ok()) << dictionary.Text() << ReadFileBytes(strDictionary);
    const std::string strMarkupText = ReadFileBytes(strXaml);
    for (const char* psz : {"<ry:RyGridData Name=", "<ry:RyComboData Name=", "<ry:RyMenuSeparator/>",
                            "<ry:RyToolbarbuttonData Name=", " RyisQueryCloseDefined=\"true\" "})
        EXPECT_NE(strMarkupText.find(psz), std::string::npos) << psz << "\n" << strMarkupText;
    EXPECT_EQ(iCount(strMarkupText, "<ry:RyDataGridColumnData "), 2) << strMarkupText;
    if (fHaveCSharpCompiler()) {
        const std::string strStub =
            ReadFileBytes(std::string(TARN_SOURCE_ROOT) + "/program/gen/tests/csstub/RyRun/RyUI.cs");
        const std::string strMarkup = m_dir.File("BrowseCustomers_RyPnl.g.cs");
        WriteFileBytes(strMarkup, MarkupFromXaml(strXaml, "Orders.Client", "BrowseCustomers_RyPnl", strStub));
        const CSharpSyntaxResult result = CheckCSharpSyntax(
            {strCodeFile, strFolder + "BrowseCustomers_RyIn.cs", strFolder + "BrowseCustomers_RyOut.cs", strMarkup});
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strCode;
    }

    // The message texts, a composite format, for the panel and for the dictionary.
    for (const std::string& strText :
         {strFolder + "BrowseCustomers.restext", strDictionaryFolder + "Orders/Client/BrowseCustomers.restext"}) {
        SCOPED_TRACE(strText);
        const std::string str = ReadFileBytes(strText);
        EXPECT_NE(str.find("\nORD0001=Customer {0} not found\n"), std::string::npos) << str;
        // resgen reads a text file by the extension ".txt".
        const std::string strIn = m_dir.File("BrowseCustomers.txt");
        WriteFileBytes(strIn, str);
        const std::string strOut = m_dir.File("BrowseCustomers.resources");
        std::filesystem::remove(strOut);
        const std::string strOutput = TarnCommandOutput("resgen '" + strIn + "' '" + strOut + "' 2>&1");
        EXPECT_TRUE(std::filesystem::exists(strOut)) << strOutput;
    }
    // The pictures the layout names, as the resource folder holds them.
    const std::string strPictures = (std::filesystem::path(Model()).parent_path() / "images").string();
    for (const char* pszPicture : {"order.ico", "save.bmp"}) {
        const std::string strOriginal = ReadFileBytes(strPictures + "/" + pszPicture);
        ASSERT_FALSE(strOriginal.empty()) << pszPicture;
        EXPECT_EQ(ReadFileBytes(m_dir.File(std::string("src/csharp/Src/Images/") + pszPicture)), strOriginal);
        EXPECT_EQ(ReadFileBytes(strDictionaryFolder + "Images.US1/" + pszPicture), strOriginal);
    }
}
