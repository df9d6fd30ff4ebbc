// The sample's panel instructions and the statement census against the sample: the "gen"
// batch writes "Review Order Lines" (the panel, grid, focus and help instructions of a panel
// function), whose source and script compile; and every instruction the C++ generator writes
// is used by a function of the sample, but those the census lists with their reason.
#include "program/tests/cppsyntax.h"
#include "program/tests/rccompile.h"
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"
#include "program/tests/programfixture.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "winbase/error/errstore.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

class SampleCensusTest : public SampleTest {
protected:
    // The "gen" batch on the copy of the sample; the program's exit code.
    int GenBatch()
    {
        auto pApp = MakeApp({Model(), "gen"});
        pApp->InitInstance();
        pApp->ExitInstance();
        return pApp->iExitCode;
    }
    std::string Log() const { return ReadFileBytes(fs::path(Model()).replace_extension(".log").string()); }
    std::string WinC(const std::string& strFile) const { return m_dir.File("src/winc/" + strFile); }
};

std::string Trim(const std::string& str)
{
    const size_t iFrom = str.find_first_not_of(' ');
    const size_t iTo = str.find_last_not_of(' ');
    return iFrom == std::string::npos ? "" : str.substr(iFrom, iTo - iFrom + 1);
}

// The cells of the table rows under the heading of the census, without the head rows.
std::vector<std::vector<std::string>> CensusRows(const std::string& strHeading)
{
    std::ifstream in(std::string(TARN_SOURCE_ROOT) + "/tables/statement-census.md");
    std::vector<std::vector<std::string>> rows;
    bool fIn = false;
    int iLine = 0;
    for (std::string strLine; std::getline(in, strLine);) {
        if (strLine.rfind("## ", 0) == 0) {
            fIn = strLine == "## " + strHeading;
            iLine = 0;
            continue;
        }
        if (!fIn || strLine.rfind("|", 0) != 0 || ++iLine <= 2) continue;
        std::vector<std::string> cells;
        std::stringstream line(strLine.substr(1));
        for (std::string strCell; std::getline(line, strCell, '|');) cells.push_back(Trim(strCell));
        rows.push_back(cells);
    }
    return rows;
}
} // namespace

TEST_F(SampleCensusTest, TheGenBatchWritesThePanelInstructionsOfReviewOrderLinesAndTheyCompile)
{
    ASSERT_EQ(GenBatch(), JnProgramApp::kExitNormal) << Log();
    const std::string strLog = Log();
    EXPECT_EQ(strLog.find("FNC: Review Order Lines,"), std::string::npos) << strLog;
    const std::string strSource = WinC("ReviewOrderLines.cpp");
    ASSERT_TRUE(fs::exists(strSource)) << strLog;
    const CppSyntaxResult result = CheckCppSyntax(strSource);
    EXPECT_TRUE(result.ok()) << result.strOutput;
    const std::string strScript = WinC("ReviewOrderLines.rc");
    const std::string strOutput = CompileResourceScript(strScript, m_dir.path());
    EXPECT_NE(strOutput.find("compiled"), std::string::npos) << strOutput << "\n" << ReadFileBytes(strScript);

    // Each instruction writes its code, in the diagram's order.
    const std::string strCode = ReadFileBytes(strSource);
    const std::string strQuantity = "pnl->fAccFldv__Order_Lines0_Quantity_3(";
    auto loop = [](const char* pszKind) { return std::string(" = pnl->HGrid_151 -> fGetFirst") + pszKind + "();r"; };
    const std::string kCode[] = {
        "// Get\n    pnl->fAccessPanel(AccRead);\n",
        // A loop over a grid named by one of its fields walks the grid's rows.
        "// For Each Row Order Lines<Quantity>\n",
        loop("Record"),
        "        pnl->StartIfFocus();\n        " + strQuantity + "AccIfFocus);\n        if( pnl->fEndIfFocus() )\n",
        "            " + strQuantity + "AccModify);\n",
        loop("Modified"),
        "        " + strQuantity + "AccUnModify);\n",
        loop("Selected"),
        "        " + strQuantity + "AccRemove);\n",
        "// For Page Order Lines<Quantity>\n    for(long r",
        " < 32;r",
        "        " + strQuantity + "AccInsert);\n",
        "    " + strQuantity + "AccPosition);\n",
        "    " + strQuantity + "AccRefresh);\n",
        "    " + strQuantity + "AccRead);\n",
        "    " + strQuantity + "AccGridEndOn);\n",
        "    " + strQuantity + "AccClear);\n",
        "    " + strQuantity + "AccGridEndOff);\n",
        "    " + strQuantity + "AccWrite);\n",
        "// Put\n    pnl->fAccessPanel(AccWrite);\n",
        "// Request Help\n    pnl->RyPanelHelp();\n",
        "// Exit Panel\n    RY_PANEL_RETURN;\n",
    };
    size_t iAt = 0;
    for (const std::string& strPart : kCode) {
        const size_t i = strCode.find(strPart, iAt);
        ASSERT_NE(i, std::string::npos) << strPart << "\n" << strCode;
        iAt = i;
    }
    EXPECT_EQ(strCode.find("W-BLD-1529"), std::string::npos) << strCode;
}

// "Browse Orders" opens and closes the view, positions and reads around its key, selects,
// updates and deletes where the key's number is, shows a status message, and rolls back when
// its question is answered yes; its source compiles and its script of message strings too.
TEST_F(SampleCensusTest, TheGenBatchWritesTheViewAndMessageInstructionsOfBrowseOrdersAndTheyCompile)
{
    ASSERT_EQ(GenBatch(), JnProgramApp::kExitNormal) << Log();
    EXPECT_EQ(Log().find("FNC: Browse Orders,"), std::string::npos) << Log();
    const std::string strSource = WinC("BrowseOrders.cpp");
    ASSERT_TRUE(fs::exists(strSource)) << Log();
    const CppSyntaxResult result = CheckCppSyntax(strSource);
    EXPECT_TRUE(result.ok()) << result.strOutput;
    const std::string strScript = WinC("BrowseOrders.rc");
    const std::string strOutput = CompileResourceScript(strScript, m_dir.path());
    EXPECT_NE(strOutput.find("compiled"), std::string::npos) << strOutput << "\n" << ReadFileBytes(strScript);

    const std::string strCode = ReadFileBytes(strSource);
    const char* const kCode[] = {
        "        RyMessage::Status(RyString( pszGetFunctionResourceString( 100, p_fnc_data ) )\n",
        "// Open\n    // Open is a no-op\n",
        "    theWrapper->Position(RySqlStr, VIO_EQ, 1);\n",
        "    theWrapper->Position(RySqlStr, VIO_GT, 1);\n",
        "    theWrapper->Position(RySqlStr, VIO_GE, 1);\n",
        "    theWrapper->SelectAndFetch(RySqlStr, VIO_GT, 1);\n",
        "    theWrapper->SelectAndFetch(RySqlStr, VIO_LE, 1);\n",
        "    theWrapper->SelectAndFetch(RySqlStr, VIO_LT, 1);\n",
        "// FetchPrev Key\n    // FetchPrev is unsupported in SQL\n",
        "// Release Lock\n    // Release lock is not implemented\n",
        "    RySqlStr = new RySQLStatement( FUNCODBCSelectString0(), v->Key0.Order_Number_1);\n",
        "    theWrapper->SelectString(RySqlStr);\n",
        "    theWrapper->UpdateString(RySqlStr) ;\n",
        "    theWrapper->DeleteString(RySqlStr) ;\n",
        "        v->Answer2.Reply_6 = RyMessage::Box(0, MB_YESNOCANCEL, RyString( pszGetFunctionResourceString( 101, "
        "p_fnc_data ) )\n",
        "    if ( v->Answer2.Reply_6  ==  RyLongFld(6) )\n    {\n// Rollback\n"
        "        RyDatabaseConnection::Rollback(ViewDescription);\n",
        "theWrapper->Close();\n",
    };
    size_t iAt = 0;
    for (const char* pszCode : kCode) {
        const size_t i = strCode.find(pszCode, iAt);
        ASSERT_NE(i, std::string::npos) << pszCode << "\n" << strCode;
        iAt = i;
    }
    EXPECT_EQ(strCode.find("W-BLD-1529"), std::string::npos) << strCode;
    // The two messages' texts are the script's strings 100 and 101.
    const std::string strStrings = ReadFileBytes(strScript);
    for (const char* pszText :
         {"\"Browsing\\x20the\\x20orders.\"", "\"Undo\\x20the\\x20changes\\x20to\\x20the\\x20orders?\""})
        EXPECT_NE(strStrings.find(pszText), std::string::npos) << pszText << "\n" << strStrings;
}

// Every instruction of the census's forms that the C++ generator writes is used by a Windows
// C++ function of the sample, as its stored diagram holds it, and the batch generates each
// of those functions whole (its source written, no instruction left unwritten or warned as
// unknown); the census lists those the sample leaves out, each with its reason.
TEST_F(SampleCensusTest, EveryGeneratedInstructionOfTheCensusIsUsedByTheSample)
{
    std::map<int, std::string> keywords;
    for (const auto& row : CensusRows("Forms"))
        if (row.size() > 3 && row[1] == "2011" && !row[0].empty() && row[0][0] != '+')
            keywords.emplace(std::atoi(row[2].c_str()), row[0]);
    ASSERT_GT(keywords.size(), 50u);
    std::set<int> left;
    for (const auto& row : CensusRows("Instructions the sample leaves out")) {
        ASSERT_GE(row.size(), 3u);
        EXPECT_TRUE(keywords.count(std::atoi(row[0].c_str()))) << row[0] << " is no instruction of the forms";
        EXPECT_FALSE(row[2].empty()) << row[0] << " has no reason";
        left.insert(std::atoi(row[0].c_str()));
    }
    ASSERT_FALSE(left.empty());

    // The instructions of the stored diagrams of the sample's Windows C++ functions, and
    // their source files.
    std::map<int, std::set<std::string>> users;
    std::set<std::string> files;
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        for (JnObj* pFunction : pk_TYPE_Function->Objects().Elements()) {
            if (!pFunction->fIsStored()) continue;
            std::string strLanguage, strFile;
            for (JnTriple* p = pFunction->pkGetTriples(); p; p = p->pkNext()) {
                JnObj* pTarget = p->pobjGetTarget();
                if (p->pkGetVerb() == pk_VERB_FncLanguageSys && pTarget) strLanguage = pTarget->pszGetName();
                if (p->pkGetVerb() == pk_VERB_FncFileNme && pTarget) strFile = pTarget->pszGetName();
            }
            if (strLanguage != "WinC") continue;
            JnADMemStr stored;
            stored.Init(pFunction, nullptr, nullptr, nullptr);
            stored.BuildStructure(0);
            std::function<void(JnADBlock*)> walk = [&](JnADBlock* pBlock) {
                if (pBlock->eGetKind() == BLK_INSTRUCTION && keywords.count(pBlock->iGetOpCode()))
                    users[pBlock->iGetOpCode()].insert(strFile);
                for (JnADBlock* pChild : pBlock->rkGetChildren()) walk(pChild);
            };
            if (JnADBlock* pRoot = stored.pkGetRootBlock()) walk(pRoot);
            files.insert(strFile);
        }
        pApp->ExitInstance();
    }
    ASSERT_FALSE(users.empty());

    ASSERT_EQ(GenBatch(), JnProgramApp::kExitNormal) << Log();
    const std::string strLog = Log();
    for (const char* pszMessage : {",BLD1529,", ",BLD1950,"})
        EXPECT_EQ(strLog.find(pszMessage), std::string::npos) << strLog;
    for (const auto& [iId, strKeyword] : keywords) {
        SCOPED_TRACE(std::to_string(iId) + " " + strKeyword);
        if (left.count(iId)) {
            EXPECT_FALSE(users.count(iId)) << "used by the sample: take it out of the census's list";
            continue;
        }
        EXPECT_TRUE(users.count(iId)) << "used by no function of the sample";
        for (const std::string& strFile : users[iId]) EXPECT_TRUE(fs::exists(WinC(strFile + ".cpp"))) << strFile;
    }
}

namespace {
// The error store's errors since the last call.
std::vector<std::string> Errors(JnProgramApp& app)
{
    static size_t s_nSeen = 0;
    std::vector<std::string> texts;
    size_t n = 0;
    for (RyErrMessage* p = app.pkErrStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = app.pkErrStore->GetNext()) {
        if (!p) continue;
        if (n++ >= s_nSeen && p->uGetType() == RY_ERR_ERROR)
            texts.push_back(std::string(p->pszGetIdText()) + "|" + p->pszGetText());
        delete p;
    }
    app.pkErrStore->EndIO();
    s_nSeen = n;
    return texts;
}
} // namespace

// The region instructions name their region by a field of its variable, and their text
// writes it so ("Print Order<Order Number>", "For Each Row Order Lines<Quantity>"): the
// diagrams of the report function and of the two instruction functions read back from their
// text with no error into the same text. So do an object after its type's name, which is
// that type's even where another object has the name ("Number: 1", where the fields of
// "Price Steps" are named "1" to "3"), a scoped one written with its scope ("View:
// Order.Order Details"), and a call's bindings.
TEST_F(SampleCensusTest, TheRegionAndViewInstructionsSurviveTheirText)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    const std::pair<const char*, const char*> cases[] = {
        {"Print Order", "\t\xAA+2 Print Order<Order Number>\r\n"},
        {"Review Order Lines", "\t\xAA+2 For Each Row Order Lines<Quantity>\r\n"},
        {"Browse Orders", "\t\xAA+2 Select Where Key<Order Number>\r\n"},
        {"Use Instructions", "\t\xAA+2 Name View: Order.Order Details, Note<Note Text>\r\n"},
        {"Show Fields", "\t\xAA+2 +++Define Number: 1\r\n"},
        {"Check Order", "\t\xAA+2 Call Price Line\r\n"},
    };
    for (const auto& [pszFunction, pszLine] : cases) {
        SCOPED_TRACE(pszFunction);
        JnObj* pFunction = adwalk::pkFunction(pszFunction);
        ASSERT_NE(pFunction, nullptr);
        const std::string strStored = XMLExportAD(pFunction, nullptr, false).c_str();
        EXPECT_NE(strStored.find(pszLine), std::string::npos) << strStored;
        Errors(*pApp);
        XMLImportAD(pFunction, RyString(strStored.c_str()), true);
        for (const std::string& s : Errors(*pApp)) ADD_FAILURE() << s;
        EXPECT_EQ(XMLExportAD(pFunction, nullptr, false).c_str(), strStored);
    }
    pApp->ExitInstance();
}
