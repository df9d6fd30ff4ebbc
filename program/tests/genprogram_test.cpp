// Generation in the workbench started in process on a copy of the bundled sample: the batch
// writes the database object's script, which sqlite3 runs, and the object browser's Generate
// runs the status window to "Success" and writes the script whole; the sample's Windows C++
// functions read the diagrams parsed from their statements' texts, and the batch's sources of
// them compile.
#include "program/tests/sample_fixture.h"

#include "program/gen/base/jngendriver.h"
#include "program/genui/jngenstatwin.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/tests/cppsyntax.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/rygui/rycontrol.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "testsupport/commandoutput.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/generate.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// The database objects' scripts the batch wrote under the copy's "src/odbc" (the tables'
// scripts lie beside them).
std::vector<std::string> Scripts(const std::string& strFolder)
{
    std::vector<std::string> scripts;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(strFolder + "/src/odbc", ec))
        if (entry.path().extension() == ".sql" &&
            ReadFileBytes(entry.path().string()).find("\n-- Database Object : ") != std::string::npos)
            scripts.push_back(entry.path().string());
    return scripts;
}

// The script is a header of SQL comments, then the SQL with line feeds alone, up to its
// last line; its statements stand between "#BEGIN" and "#END" lines.
void ExpectWholeScript(const std::string& strScript)
{
    EXPECT_EQ(strScript.rfind("-- ", 0), 0u) << "a header of SQL comments";
    EXPECT_EQ(strScript.find('\r'), std::string::npos);
    EXPECT_NE(strScript.find("\nCREATE TABLE CUSTOMER_TOTALS (\n"), std::string::npos);
    const std::string strEnd = "\n    ORDER BY CUSTOMER_NUMBER;\n#END\n";
    ASSERT_GE(strScript.size(), strEnd.size());
    EXPECT_EQ(strScript.substr(strScript.size() - strEnd.size()), strEnd);
}
} // namespace

using GenProgramTest = SampleTest;

TEST_F(GenProgramTest, TheBatchWritesTheDatabaseObjectsScriptAndSqliteRunsIt)
{
    auto pApp = MakeApp({Model(), "gen"});
    EXPECT_FALSE(pApp->InitInstance());
    pApp->ExitInstance();
    // 0 only when the marked Windows functions were written too.
    std::error_code ec;
    int nWinC = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.File("src/winc"), ec))
        nWinC += entry.is_regular_file();
    EXPECT_EQ(pApp->iExitCode, nWinC >= 2 ? JnProgramApp::kExitNormal : JnProgramApp::kExitBatchFailed);
    // The sample's Windows C++ functions, named by their file names, compile against the stub.
    for (const char* pszFile : {"PriceLine", "OrderSummary", "ListOrderFields", "ListCust", "AddOrder", "FindLine"}) {
        const std::string strFile = m_dir.File(std::string("src/winc/") + pszFile + ".cpp");
        EXPECT_TRUE(std::filesystem::exists(m_dir.File(std::string("src/winc/") + pszFile + ".h"))) << pszFile;
        const CppSyntaxResult result = CheckCppSyntax(strFile);
        EXPECT_TRUE(result.ok()) << strFile << "\n" << result.strOutput;
    }
    // Price Line computes: each statement's code under its comment.
    const std::string strPrice = ReadFileBytes(m_dir.File("src/winc/PriceLine.cpp"));
    EXPECT_EQ(strPrice.find("( 0 )"), std::string::npos) << strPrice;
    EXPECT_NE(strPrice.find("<<="), std::string::npos) << "the rounding Set";
    EXPECT_NE(strPrice.find("RyCharFld(\"N\")"), std::string::npos) << "a value";
    EXPECT_NE(strPrice.find("1(p_fnc_data);\n        if( p_fnc_data -> f_function_returned )\n"), std::string::npos)
        << "the Go Sub";
    EXPECT_NE(strPrice.find("#define __RY_SUBROUTINE__ \"Round Amount\"\n"), std::string::npos) << "the subroutine";
    // The view functions read and write through their views' SQL statements, the SQL
    // strings files beside their sources.
    const std::string strList = ReadFileBytes(m_dir.File("src/winc/ListCust.cpp"));
    const std::string strListSql = ReadFileBytes(m_dir.File("src/winc/ListCust.str"));
    EXPECT_NE(strList.find("#include \"ListCust.str\""), std::string::npos);
    EXPECT_NE(strList.find("theWrapper->SelectAndFetch(RySqlStr, VIO_GE, 1);\n"), std::string::npos) << strList;
    EXPECT_NE(strList.find("theWrapper->Fetch(0, VIO_NEXT, 0);\n"), std::string::npos) << strList;
    EXPECT_LT(strList.find("VIO_GE"), strList.find("while ("));
    EXPECT_LT(strList.find("while ("), strList.find("VIO_NEXT"));
    EXPECT_NE(strListSql.find("\"FROM CUSTVW \"\n\"WHERE \"\n\"( ( CUSTOMER_NUMBER >= ? ) ) \"\n"
                              "\"ORDER BY CUSTOMER_NUMBER \"\n"),
              std::string::npos)
        << strListSql;
    const std::string strAdd = ReadFileBytes(m_dir.File("src/winc/AddOrder.cpp"));
    const std::string strAddSql = ReadFileBytes(m_dir.File("src/winc/AddOrder.str"));
    for (const char* pszCall :
         {"theWrapper->Insert(RySqlStr);", "theWrapper->Update(RySqlStr, 1) ;", "theWrapper->Delete(RySqlStr, 1, 1) ;",
          "RyDatabaseConnection::Commit(ViewDescription);"})
        EXPECT_NE(strAdd.find(pszCall), std::string::npos) << pszCall << "\n" << strAdd;
    for (const char* pszStatement :
         {"\"INSERT INTO ORDERVW ( CUSTOMER_NUMBER, ORDER_DATE, ORDER_STATUS, ORDER_NUMBER ) \"", "\"UPDATE ORDERVW \"",
          "\"DELETE FROM ORDERVW \"\n\"WHERE \"\n\"( ORDER_NUMBER = ? ) \""})
        EXPECT_NE(strAddSql.find(pszStatement), std::string::npos) << pszStatement << "\n" << strAddSql;
    const std::vector<std::string> scripts = Scripts(m_dir.path());
    ASSERT_EQ(scripts.size(), 1u);
    ExpectWholeScript(ReadFileBytes(scripts[0]));
    // The sample's tables: their scripts; the product's physical file, a host file the sample
    // leaves unmarked, is not written.
    for (const char* pszFile : {"odbc/CUSTOMER.sql", "odbc/ORDERS.sql", "odbc/ORDERLINE.sql", "odbc/PRODUCT.sql"})
        EXPECT_NE(ReadFileBytes(m_dir.File(std::string("src/") + pszFile)).find("Table        : "), std::string::npos)
            << pszFile;
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("src/dds/PRODPF.dds")));
    // sqlite3 runs the SQL without the build's statement lines.
    EXPECT_EQ(TarnCommandOutput("grep -v '^#' '" + scripts[0] + "' | sqlite3 -batch :memory: && echo ran"),
              "1001|3|250.75\n1002|1|19.9\n1003|2|108\nran\n");
}

TEST_F(GenProgramTest, TheBrowsersGenerateOnTheDatabaseObjectFinishesTheStatusWindowWithSuccess)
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
        if (std::strcmp(p->pszGetName(), "Customer Totals") == 0) pEntry = p;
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
    const std::vector<std::string> scripts = Scripts(m_dir.path());
    ASSERT_EQ(scripts.size(), 1u);
    ExpectWholeScript(ReadFileBytes(scripts[0]));
    CloseGenStatus();
    pApp->ExitInstance();
}

namespace {
// A block as its kind, the variables and objects its tokens name, and its operation's code
// with the variables its parameters name, one line for it and each block under it, two
// blanks deeper a level.
void Describe(JnADBlock* pBlock, int iDepth, std::vector<std::string>& out)
{
    std::string str = std::string(static_cast<size_t>(iDepth) * 2, ' ') + std::to_string(pBlock->eGetKind());
    if (JnContainer<JnADToken>* pTokens = pBlock->pkGetTokens())
        for (JnADToken* p : *pTokens) {
            str += " ";
            if (p->pkGetVar()) str += p->pkGetVar()->pszName();
            if (p->pobjGetObject()) str += std::string("<") + p->pobjGetObject()->pszGetName() + ">";
        }
    if (JnADOperation* pOperation = pBlock->pkGetOperation(1, 0)) {
        str += " op " + std::to_string(pOperation->iGetCode());
        for (JnADParameter* p : pOperation->rkGetParameters())
            if (p->pkGetVar()) str += std::string(" ") + p->pkGetVar()->pszName();
    }
    EXPECT_TRUE(pBlock->fIsOk()) << str;
    out.push_back(str);
    for (JnADBlock* pChild : pBlock->rkGetChildren()) Describe(pChild, iDepth + 1, out);
}
} // namespace

TEST_F(GenProgramTest, TheSamplesWindowsFunctionsReadTheirParsedDiagramsAndPassTheirChecks)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    struct Case {
        const char* pszFunction;
        std::vector<std::string> blocks;
    };
    const std::string strCondition = std::to_string(BLK_CONDITION), strAssignment = std::to_string(BLK_ASSIGNMENT);
    const std::string strComment = std::to_string(BLK_COMMENT), strOtherwise = std::to_string(BLK_OTHERWISE);
    const std::string strSet = strAssignment + " Previous Order<Order Number>  Order<Order Number>";
    const std::string strOrders = " Order<Order Number>  Previous Order<Order Number>";
    const Case cases[] = {
        {"Order Summary",
         {std::to_string(BLK_FUNCTION), "  " + strComment, "  " + std::to_string(BLK_SEQUENCE),
          "    " + std::to_string(BLK_CASE), "      " + strCondition + strOrders, "        " + strComment,
          "      " + strOtherwise, "        " + strSet, "    " + std::to_string(BLK_WHILE) + strOrders,
          "      " + strComment, "      " + strSet, "  " + std::to_string(BLK_SUBROUTINE), "    " + strComment}},
        // The meta loop over the fields of the view variable.
        {"List Order Fields",
         {std::to_string(BLK_FUNCTION), "  " + strComment, "  " + std::to_string(BLK_INSTRUCTION) + " op 1102 Order",
          "    " + strComment}},
    };
    const int32_t lErrors = pApp->pkErrStore->lGetError();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFunction);
        JnObj* pFunction = nullptr;
        for (JnObj* p : pk_TYPE_Function->Objects().Elements())
            if (std::strcmp(p->pszGetName(), c.pszFunction) == 0) pFunction = p;
        ASSERT_NE(pFunction, nullptr);
        EXPECT_EQ(GetFunctionLanguage(pFunction), "WinC");
        JnADMemStr diagram;
        diagram.Init(pFunction, nullptr, nullptr, nullptr);
        diagram.BuildStructure(0);
        JnADBlock* pRoot = diagram.pkGetRootBlock();
        ASSERT_NE(pRoot, nullptr);
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        pRoot->CheckTree(nullptr);
        std::vector<std::string> blocks;
        Describe(pRoot, 0, blocks);
        EXPECT_EQ(blocks, c.blocks);
    }
    EXPECT_EQ(pApp->pkErrStore->lGetError(), lErrors) << "the checks find nothing";
    pApp->ExitInstance();
}
