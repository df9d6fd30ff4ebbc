// The action diagram records of a host model extract: the lines of the diagram text each
// statement family writes, judged against a golden file, and the diagrams the text import
// makes of them, judged by exporting them again.
#include "program/tests/extractfixture.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlfiltr.h"
#include "platform/ryutil/rycp1252.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnpnlobj.h"
#include "winbase/error/errstore.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string SourceFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Extract(const char* pszName) { return SourceFile(std::string(TARN_EXTRACTS_DIR) + "/" + pszName); }

// The block lines of an exported diagram, without their tabs.
std::vector<std::string> BlockLines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string s; std::getline(in, s);) {
        if (!s.empty() && s.back() == '\r') s.pop_back();
        const size_t at = s.find_first_not_of('\t');
        if (at != std::string::npos && s[at] == kADTextBlockMark) lines.push_back(s.substr(at));
    }
    return lines;
}

// The header, a function and its field Status, the function's records and its end.
std::string OneFunction(const std::string& strRecords)
{
    return Header() + Obj("Checked", 10, 1) + Obj("Status", 15, 2) + Obj("Amount", 15, 3) + "NEWAD<1>\r\n" + strRecords;
}

class ExtractStatementsTest : public ExtractImportTest {
protected:
    // Every message of the store, one a line: what a failure shows.
    std::string AllMessages()
    {
        std::string str;
        RyErrStore* pStore = m_pApp->pkErrStore;
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            str += std::string(p->pszGetText()) + "\n";
            delete p;
        }
        pStore->EndIO();
        return str;
    }
};
} // namespace

TEST_F(ExtractStatementsTest, EveryStatementFamilyWritesTheGoldenLines)
{
    const int iBefore = Messages("IMPORT10026");
    JnExtractImport& run = Run(Extract("statements.ifm"));
    // Surrogates depend on what the model made before: they are compared as "SUR".
    auto plain = [](const std::string& str) {
        return std::regex_replace(str, std::regex("\\b[0-9a-f]{6,8}\\b"), "SUR");
    };
    EXPECT_EQ(plain(run.rkGetLastDiagramText()), plain(Extract("statements.txt")));
    // The level of 10,000 and the operation whose second operand is unknown.
    EXPECT_EQ(run.iGetErrors(), 2);
    EXPECT_EQ(Messages("IMPORT10026") - iBefore, 2);
    EXPECT_TRUE(run.rkGetWorkPath().empty()) << "the work file is removed after its function";
    for (const auto& entry : fs::directory_iterator(fs::path(m_strFile).parent_path()))
        EXPECT_EQ(entry.path().filename().string().rfind("AdTmpFil", 0), std::string::npos) << entry.path();
}

TEST_F(ExtractStatementsTest, EachLineFollowsItsRecord)
{
    struct Case {
        const char* pszWhat;
        std::string strRecords;
        std::string strLines;
        int iErrors;
    } cases[] = {
        {"an If with a variable, a reference, a host operator and a digit", "IF<+><2><>< ><[Local]{2} EQ 5>\r\n",
         "\t\t\xAA+2 If <Local>Status == 5\r\n", 0},
        {"a reference ending in a slash", "IF<+><1><>< ><{2/} NE {3}>\r\n", "\t\xAA+1 If Status/ != Amount\r\n", 0},
        {"three pieces take the third's mark and level",
         "IF<-><5><><x><[Local]{2}>\r\nIF<-><6><><x>< le >\r\nIF<+><1><>< ><7>\r\n",
         "\t\xAA+1 If <Local>Status <= 7\r\n", 0},
        {"a blank comment writes nothing, a blank sequence its keyword",
         "COMMENT<+><1><>< >< >\r\nSEQ<+><1><>< >< >\r\n", "\t\xAA+1 Seq  \r\n", 0},
        {"a comment in pieces", "COMMENT<-><1><><x><One >\r\nCOMMENT<-><1><>< ><two>\r\n",
         "\t\xAA-1 Comment One two\r\n", 0},
        {"fields 6 and 9 of 0 assign whole variables, a cast too", "CAST<+><1><><><Local><0><Parms><><0><>\r\n",
         "\t\xAA+1 Set Local = Parms\r\n", 0},
        {"an unknown reference writes nothing and counts", "SET<+><1><><><Local><2><Local><><98><>\r\n", "", 1},
        {"an operation without its second operand, then one that starts empty",
         "OPR<+><1><>< ><Local><2><Local><><3><+><Local><><97><>\r\n"
         "OPR<+><1><>< ><Local><2><Local><><3><-><Local><><2><>\r\n",
         "\t\xAA+1 Set Local<Status> = Local<Amount> - Local<Status>\r\n", 1},
        {"a level beyond 255 is no statement", "RETURN<+><256>\r\nBREAK<+><0>\r\n", "", 2},
        {"a call's bindings stand before its line, the first with the called function",
         "CALL<+><1><><1>\r\nCALLPAR<+><1><><><Input><2><Local><3><1>\r\nCALLPAR<+><1><><><Input><3><CND><2><1>\r\n",
         "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        JnExtractImport& run = Run(OneFunction(c.strRecords));
        const std::string& strText = run.rkGetLastDiagramText();
        const size_t iHead = strText.find(") \r\n");
        ASSERT_NE(iHead, std::string::npos) << strText;
        const std::string strBody = strText.substr(iHead + 4, strText.size() - iHead - 4 - 4);
        EXPECT_EQ(strText.substr(strText.size() - 4), "@@\r\n");
        if (c.strLines.empty() && c.iErrors == 0) {
            // The call: "|0" once, both bindings before the call's line.
            EXPECT_EQ(strBody.find("|0 "), strBody.rfind("|0 ")) << strBody;
            EXPECT_LT(strBody.rfind("|7 "), strBody.find("\xAA+1 Call Checked")) << strBody;
            EXPECT_NE(strBody.find("\t\t|3 <none>\r\n\t\t|4 15 "), std::string::npos) << strBody;
        } else {
            EXPECT_EQ(strBody, c.strLines);
        }
        EXPECT_EQ(run.iGetErrors(), c.iErrors);
        End();
    }
}

TEST_F(ExtractStatementsTest, TheFunctionsDiagramHoldsItsStatements)
{
    // The work file names the function and declares its variables before its statements.
    JnExtractImport& run =
        Run(OneFunction(Trp(1, 177, 2, 0) + Trp(1, 177, 3, 0) + "VARHDR<+><Local>\r\nVARDTL<+><1><2>\r\n" +
                        "COMMENT<+><1><>< ><Checks the credit>\r\nSEQ<+><1><>< ><>\r\n" +
                        "BLKNAR<+><1><><x><Reads the order>\r\nBLKNAR<+><1><>< >< and its lines>\r\n" +
                        "SET<+><1><><><Local><2><Local><><2><>\r\n"));
    EXPECT_EQ(run.rkGetLastDiagramText().rfind(
                  "$1 Inherited Action Diagram\r\n\\Function: Checked (1) \r\n^0 0 Local\r\n\t#15 ", 0),
              0u)
        << run.rkGetLastDiagramText();
    End();
    JnObj* pFunction = Stored(pk_TYPE_Function, "Checked");
    ASSERT_NE(pFunction, nullptr);
    const std::string strExported = XMLExportAD(pFunction, nullptr, false).c_str();
    EXPECT_EQ(BlockLines(strExported),
              (std::vector<std::string>{"\xAA+1 Function", "\xAA+2 Comment Checks the credit", "\xAA+2 Seq",
                                        "\xAA+2 Set Local<Status> = Local<Status>"}))
        << strExported << AllMessages();
    // The block narrative is the sequence's, the declarations no narrative at all.
    EXPECT_NE(strExported.find("\xAA+2 Seq\r\n\tReads the order and its lines\r\n"), std::string::npos) << strExported;
    EXPECT_EQ(strExported.find("Inherited"), std::string::npos) << strExported;
    EXPECT_EQ(strExported.find("#"), std::string::npos) << strExported;
}

TEST_F(ExtractStatementsTest, AStaleWorkFileIsNeverRead)
{
    const std::string strStale = fs::path(m_strFile).parent_path().string() + "/AdTmpFil.txt";
    WriteFileBytes(strStale, "\xAA+1 Function\r\n\t\xAA+2 Comment Stale\r\n@@\r\n");
    Run(OneFunction("COMMENT<+><1><>< ><Fresh>\r\n"));
    End();
    JnObj* pFunction = Stored(pk_TYPE_Function, "Checked");
    ASSERT_NE(pFunction, nullptr);
    EXPECT_EQ(BlockLines(XMLExportAD(pFunction, nullptr, false).c_str()),
              (std::vector<std::string>{"\xAA+1 Function", "\xAA+2 Comment Fresh"}));
    EXPECT_EQ(ReadFileBytes(strStale), "\xAA+1 Function\r\n\t\xAA+2 Comment Stale\r\n@@\r\n") << "left as it was";
}

TEST_F(ExtractStatementsTest, AWorkFileThatCannotBeMadeCountsAnErrorAndImportsNothing)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    // The extract in a folder the run cannot write to: no work file, no audit file.
    const fs::path folder = fs::path(m_strFile).parent_path() / "readonly";
    fs::create_directories(folder);
    m_strFile = (folder / "extract.ifm").string();
    struct Writable {
        fs::path folder;
        ~Writable() { fs::permissions(folder, fs::perms::owner_all); }
    } writable{folder};
    const int iBefore = Messages("could not be opened");
    JnExtractImport& run = Run(OneFunction("COMMENT<+><1><>< ><Not written>\r\n"), [&](JnImportProgressDlg&) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    });
    EXPECT_EQ(run.iGetErrors(), 1) << "the work file, not the audit file, is counted";
    EXPECT_EQ(Messages("could not be opened") - iBefore, 2) << AllMessages();
    EXPECT_EQ(Messages("AdTmpFil."), 1) << AllMessages();
    EXPECT_EQ(run.iGetStatus(), JnExtractImport::kWithErrors);
    End();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"extract.ifm"});
    JnObj* pFunction = Stored(pk_TYPE_Function, "Checked");
    ASSERT_NE(pFunction, nullptr);
    EXPECT_FALSE(pFunction->fHasRealLP(LP_ACTIONDIAGRAM)) << "no diagram is read from a file never written";
}

TEST_F(ExtractStatementsTest, StatementsOutsideAnImportedFunctionAreIgnored)
{
    // Before any function, of a function kept as it is, of an unknown number.
    Run(Header() + Obj("Kept", 10, 1) + "COMMENT<+><1><>< ><Before>\r\n");
    End();
    JnExtractImport& kept = Run(Header() + Obj("Kept", 10, 1, 0, "K") + "NEWAD<1>\r\nCOMMENT<+><1><>< ><Not mine>\r\n");
    EXPECT_EQ(kept.pkGetCurrentFunction(), nullptr);
    EXPECT_EQ(kept.iGetErrors(), 0);
    End();
    EXPECT_EQ(BlockLines(XMLExportAD(Stored(pk_TYPE_Function, "Kept"), nullptr, false).c_str()),
              std::vector<std::string>{});
    // The unknown function's end is a statement failure, counted.
    const int iBefore = Messages("IMPORT10026");
    JnExtractImport& unknown = Run(Header() + "NEWAD<55>\r\nCOMMENT<+><1><>< ><Lost>\r\n");
    EXPECT_EQ(unknown.iGetErrors(), 1);
    EXPECT_EQ(Messages("IMPORT10026") - iBefore, 1);
}

TEST_F(ExtractStatementsTest, TheSampleMigratesItsFunctionWithItsPanel)
{
    JnExtractImport& run = Run(SourceFile(TARN_SAMPLE_EXTRACT));
    EXPECT_EQ(run.iGetErrors(), 0) << AllMessages();
    EXPECT_EQ(run.iGetStatus(), JnExtractImport::kNoErrors);
    const std::vector<std::string> written = BlockLines(run.rkGetLastDiagramText());
    End();
    JnObj* pFunction = Stored(pk_TYPE_Function, "Migrated Credit Check");
    ASSERT_NE(pFunction, nullptr);
    // Exported again, every written line is a statement of its own keyword, in the order
    // written, and none an import-error sequence. The user point and the free text, which
    // name no statement of ours, are sequences keeping their text.
    const std::string strExported = XMLExportAD(pFunction, nullptr, false).c_str();
    EXPECT_EQ(strExported.find("***IMPORT ERROR***"), std::string::npos) << strExported << AllMessages();
    std::vector<std::string> exported = BlockLines(strExported);
    ASSERT_FALSE(exported.empty()) << strExported;
    EXPECT_EQ(exported.front(), "\xAA+1 Function");
    exported.erase(exported.begin());
    EXPECT_EQ(written.size(), 30u);
    ASSERT_EQ(exported.size(), written.size()) << strExported;
    auto keyword = [](const std::string& strLine) {
        const size_t at = strLine.find_first_not_of(' ', strLine.find(' '));
        return at == std::string::npos ? std::string() : strLine.substr(at, strLine.find(' ', at) - at);
    };
    for (size_t i = 0; i < written.size(); ++i) {
        const std::string strWritten = keyword(written[i]);
        if (strWritten == "User" || strWritten == "Free") {
            EXPECT_EQ(keyword(exported[i]), "Seq") << written[i];
            EXPECT_NE(strExported.find(written[i].substr(written[i].find(strWritten))), std::string::npos)
                << written[i];
        } else {
            EXPECT_EQ(keyword(exported[i]), strWritten) << written[i] << " became " << exported[i];
        }
    }
    EXPECT_NE(strExported.find("Reads the limit and the total"), std::string::npos) << strExported;
    // The panel's saved layout holds the extract's caption.
    auto* pPanel = dynamic_cast<JnPnlObj*>(Stored(pk_TYPE_Panel, "Credit Panel"));
    ASSERT_NE(pPanel, nullptr);
    JnPanel* pLayout = pPanel->pkCreateDataInstance(1, static_cast<PanelLoadMethod>(0));
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->ReadText(5), "Credit Check");
    // The list values of the extract, in Credit Status's data control.
    std::vector<std::string> values;
    JnContainer<JnPnlElem> found;
    JnPnlFilterType filter(38);
    pLayout->iGetCtElementDeep(found, &filter);
    for (JnPnlElem* p : found) values.push_back(p->ReadText(5) + " " + p->ReadText(7));
    EXPECT_EQ(values, (std::vector<std::string>{"Approved 1", "Refused 1"}));
    pPanel->DeleteDataInstance(1);
}
