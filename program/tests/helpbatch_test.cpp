// The sample's batch writes its host-side files: the help topic Ordering and the topic it
// embeds as RTF with their help project (read back by unrtf), Order Help Panel as a UIM panel
// group, the AS/400 message file and the value file of the field values (golden files and
// our checkers); a file that cannot be written is not there at all and fails the batch. A
// "genbuild" batch sends none of them to the host.
#include "program/genui/batchgen.h"
#include "hostagent/check/hostfilecheck.h"
#include "program/tests/sample_fixture.h"

#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

class HelpBatchTest : public SampleTest {
protected:
    // A batch on the copy; its messages are in the log file beside the model afterwards.
    void Batch(const char* pszMode)
    {
        if (!fs::exists(Model())) WriteFileBytes(Model(), ReadFileBytes(std::string(TARN_SAMPLE_DIR) + "/ORDERS.mdl"));
        auto pApp = MakeApp({Model(), pszMode});
        pApp->InitInstance();
        pApp->ExitInstance();
    }
    std::string Log() const { return ReadFileBytes(fs::path(Model()).replace_extension(".log").string()); }
    // The names of the files in the copy's folder below "src".
    std::vector<std::string> Files(const char* pszFolder) const
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(m_dir.File(std::string("src/") + pszFolder), ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Source(const char* pszFile) const { return ReadFileBytes(m_dir.File(std::string("src/") + pszFile)); }
    // The text as its golden file keeps it: the sample's folder as "<sample>", and each
    // surrogate (a number of eight digits or more) as "#" and its place among the distinct
    // surrogates in order of appearance, so that objects added before these keep the file. The
    // type libraries the sample imports carry the time widl compiled them at in a custom value:
    // as "<widl>".
    static std::string Normalised(const std::string& strText)
    {
        static const std::regex kWidlStamp(R"(Created by WIDL version [^\n]*)");
        std::string str = std::regex_replace(strText, kWidlStamp, "<widl>");
        const std::string strSample = TARN_SAMPLE_DIR;
        for (size_t i = 0; (i = str.find(strSample, i)) != std::string::npos;)
            str.replace(i, strSample.size(), "<sample>");
        static const std::regex kSurrogate(R"(\b[0-9]{8,}\b)");
        std::map<std::string, int> places;
        std::string strOut;
        auto it = std::sregex_iterator(str.begin(), str.end(), kSurrogate);
        size_t iLast = 0;
        for (; it != std::sregex_iterator(); ++it) {
            const std::string strNumber = it->str();
            const std::string strKey = std::to_string(std::stoull(strNumber));
            const int iPlace = places.emplace(strKey, static_cast<int>(places.size()) + 1).first->second;
            strOut += str.substr(iLast, static_cast<size_t>(it->position()) - iLast) + "#" + std::to_string(iPlace);
            iLast = static_cast<size_t>(it->position() + it->length());
        }
        return strOut + str.substr(iLast);
    }
    static std::string Golden(const char* pszFile)
    {
        return ReadFileBytes(std::string(TARN_DBGEN_GOLDEN) + "/helpbatch/" + pszFile);
    }
    std::string Unrtf(const char* pszFile) const
    {
        return TarnCommandOutput("unrtf --text '" + m_dir.File(std::string("src/rtftopic/") + pszFile) +
                                 "' 2>&1; echo \"rc=$?\"");
    }
};
} // namespace

TEST_F(HelpBatchTest, TheBatchWritesTheHelpTopicsWithTheirProjectThePanelGroupTheMessageFileAndTheValueFile)
{
    Batch("gen");
    const std::string strLog = Log();
    EXPECT_EQ(fBatchSucceeded(), 1) << strLog;
    EXPECT_EQ(Files("rtftopic"), (std::vector<std::string>{"CUSTOMRS.RTF", "ORDERING.HPJ", "ORDERING.RTF"})) << strLog;
    EXPECT_EQ(Files("rpg400msg"), std::vector<std::string>{"RYSYMSGF.msg"}) << strLog;
    EXPECT_EQ(Files("rpg400val"), std::vector<std::string>{"YRYVALVF.val"}) << strLog;
    EXPECT_EQ(Files("uimtopic"), std::vector<std::string>{"ORDHLPPN.UIM"}) << strLog;
    // The RPG functions' members, the price check's headed by its text, one our checker accepts;
    // the listing's printer file beside its member; the price history the price check calls as
    // a program, a member of its own.
    EXPECT_EQ(Files("rpg400"),
              (std::vector<std::string>{"LSTPRD.rpg", "MNTPRD.rpg", "PCKPRD.rpg", "PRCCHK.rpg", "PRCHST.rpg"}))
        << strLog;
    EXPECT_EQ(Files("rpg400prt").size(), 1u) << strLog;
    // Price Check's RPG IV twin, a member the RPG IV checker accepts, beside the browse's.
    EXPECT_EQ(Files("rpgiv"), (std::vector<std::string>{"BRWPRD.rpg", "PRCCHK4.rpg"})) << strLog;
    const std::string strIV = Source("rpgiv/PRCCHK4.rpg");
    EXPECT_EQ(strIV.rfind("     Z* TEXT('Price Check IV')\n", 0), 0u) << strIV;
    EXPECT_EQ(CheckRpgSource(strIV, 1), std::vector<std::string>{}) << strIV;
    const std::string strMember = Source("rpg400/PRCCHK.rpg");
    EXPECT_EQ(strMember.rfind("     Z* TEXT('Price Check')\n", 0), 0u) << strMember;
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>{}) << strMember;
    // Its header names the copy's folder: as "<copy>" in the golden file.
    std::string strHistory = Source("rpg400/PRCHST.rpg");
    EXPECT_EQ(CheckRpgSource(strHistory, 0), std::vector<std::string>{}) << strHistory;
    const std::string strFolder = fs::path(Model()).parent_path().string();
    for (size_t i = 0; (i = strHistory.find(strFolder, i)) != std::string::npos;)
        strHistory.replace(i, strFolder.size(), "<copy>");
    const std::string strHistoryGolden = std::string(TARN_RPGGOLDEN_DIR) + "/prchst.rpg";
    if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strHistoryGolden, strHistory);
    EXPECT_EQ(strHistory, ReadFileBytes(strHistoryGolden));

    // The host's panel help: one panel group with the topic's help module.
    const std::string strPanelHelp = Source("uimtopic/ORDHLPPN.UIM");
    // Its header names the copy's folder: as "<copy>" in the golden file.
    std::string strKept = strPanelHelp;
    const std::string strCopy = fs::path(Model()).parent_path().string();
    for (size_t i = 0; (i = strKept.find(strCopy, i)) != std::string::npos;)
        strKept.replace(i, strCopy.size(), "<copy>");
    EXPECT_EQ(Normalised(strKept), Golden("ORDHLPPN.UIM")) << strPanelHelp;
    EXPECT_EQ(CheckUimSource(strPanelHelp), std::vector<std::string>{}) << strPanelHelp;

    // The help topics: Ordering with Customers embedded, Customers on its own, both RTF.
    const std::string strOrdering = Unrtf("ORDERING.RTF");
    EXPECT_NE(strOrdering.find("rc=0"), std::string::npos) << strOrdering;
    for (const char* pszWords : {"Entering an order", "Add at least one line", "A customer is found by its"})
        EXPECT_NE(strOrdering.find(pszWords), std::string::npos) << pszWords << "\n" << strOrdering;
    const std::string strCustomers = Unrtf("CUSTOMRS.RTF");
    EXPECT_NE(strCustomers.find("rc=0"), std::string::npos) << strCustomers;
    EXPECT_NE(strCustomers.find("for the customer's orders"), std::string::npos) << strCustomers;
    EXPECT_EQ(Normalised(Source("rtftopic/ORDERING.HPJ")), Golden("ORDERING.HPJ"));

    // Every message has its host name, a text and its parameters; help topics give the
    // second-level texts.
    const std::string strMessages = Source("rpg400msg/RYSYMSGF.msg");
    if (std::getenv("TARN_WRITE_GOLDEN"))
        WriteFileBytes(std::string(TARN_DBGEN_GOLDEN) + "/helpbatch/RYSYMSGF.msg", Normalised(strMessages));
    EXPECT_EQ(Normalised(strMessages), Golden("RYSYMSGF.msg")) << strMessages;
    EXPECT_EQ(CheckMsgFileSource(strMessages), std::vector<std::string>{});
    EXPECT_EQ(strLog.find("BLD1582"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("BLD1709"), std::string::npos) << strLog;

    // The values of the sample's fields, a record each, the newest first.
    const std::string strValues = Source("rpg400val/YRYVALVF.val");
    if (std::getenv("TARN_WRITE_GOLDEN"))
        WriteFileBytes(std::string(TARN_DBGEN_GOLDEN) + "/helpbatch/YRYVALVF.val", Normalised(strValues));
    EXPECT_EQ(Normalised(strValues), Golden("YRYVALVF.val")) << strValues;
    EXPECT_EQ(CheckValueFileSource(strValues), std::vector<std::string>{});
    // Our checker finds what it is there for.
    EXPECT_EQ(CheckValueFileSource(":FLD=12\n:NAME=x\n").size(), 3u);
}

TEST_F(HelpBatchTest, AHostFileThatCannotBeWrittenIsNotThereAndTheOthersAre)
{
    // "src/rpg400msg" is a file: the message file's folder cannot be made.
    fs::create_directories(m_dir.File("src"));
    WriteFileBytes(m_dir.File("src/rpg400msg"), "in the way\n");
    Batch("gen");
    EXPECT_EQ(fBatchSucceeded(), 0);
    EXPECT_EQ(Source("rpg400msg"), "in the way\n");
    EXPECT_EQ(Files("rpg400val"), std::vector<std::string>{"YRYVALVF.val"});
    EXPECT_EQ(Files("rtftopic"), (std::vector<std::string>{"CUSTOMRS.RTF", "ORDERING.HPJ", "ORDERING.RTF"}));
    EXPECT_NE(Log().find("RYSYMSGF.msg' was not generated: Not a directory"), std::string::npos) << Log();
}

TEST_F(HelpBatchTest, AGenerateAndBuildBatchWritesThePanelGroupAndSendsNothingToTheHost)
{
    Batch("genbuild");
    const std::string strLog = Log();
    EXPECT_EQ(Files("uimtopic"), std::vector<std::string>{"ORDHLPPN.UIM"}) << strLog;
    EXPECT_EQ(CheckUimSource(Source("uimtopic/ORDHLPPN.UIM")), std::vector<std::string>{});
    // No conversation with the host was asked for (this computer has none).
    EXPECT_EQ(strLog.find("BLD1807"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("was built"), std::string::npos) << strLog;
}
