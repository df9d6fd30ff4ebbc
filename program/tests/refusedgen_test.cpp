// Diagrams no generator writes code from, in the "gen" batch on a copy of the sample: a
// function whose diagram holds a statement the import could not read (a While whose condition
// did not import, holding an If with a Break), or a Break outside any loop, fails in every
// language with an error naming it; the batch ends with 4 and every file the function's
// earlier generation wrote stays as it was, with none added.
#include "program/tests/sample_fixture.h"

#include "actiondiagram/adfunc/jnadtextio.h"

#include "platform/ryutil/rystring.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "resources/ryresids.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

struct RefusedCase {
    const char* pszWhat;
    const char* pszFunction;
    // The block lines put first into the function's diagram, at depth 2 and below.
    const char* pszLines;
    // The message the batch logs: its id and a part of its line.
    int iMessage;
    const char* pszNamed;
};

// The condition names nothing the function knows, so the import keeps the While as its
// placeholder; the If inside it does not read either, and the Break then stands in no loop.
constexpr char kBrokenWhile[] = "\xAA+2 While Nothing Such == Nowhere At All\r\n"
                                "\xAA+3 If Nowhere At All == Nothing Such\r\n"
                                "\xAA+4 Break\r\n";
constexpr char kLoneBreak[] = "\xAA+2 Break\r\n";

const RefusedCase kCases[] = {
    {"C++, a While that did not import", "Price Line", kBrokenWhile, kMsgCppStatementNotGenerated,
     "***IMPORT ERROR*** While Nothing Such"},
    {"C#, a While that did not import", "Quote Order", kBrokenWhile, kMsgCppStatementNotGenerated,
     "***IMPORT ERROR*** While Nothing Such"},
    {"Java, a While that did not import", "Check Stock", kBrokenWhile, kMsgCppStatementNotGenerated,
     "***IMPORT ERROR*** While Nothing Such"},
    {"RPG, a While that did not import", "Price Check", kBrokenWhile, kMsgCppStatementNotGenerated,
     "***IMPORT ERROR*** While Nothing Such"},
    {"RPG IV, a While that did not import", "Price Check IV", kBrokenWhile, kMsgCppStatementNotGenerated,
     "***IMPORT ERROR*** While Nothing Such"},
    {"C++, a Break outside any loop", "Price Line", kLoneBreak, kMsgBreakOutsideLoop, "Break outside any loop"},
    {"RPG, a Break outside any loop", "Price Check", kLoneBreak, kMsgBreakOutsideLoop, "Break outside any loop"},
};

JnObj* pkFunction(const char* pszName)
{
    for (JnObj* p : pk_TYPE_Function->Objects().Elements())
        if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// Every file under the folder, by path, with its bytes.
std::map<std::string, std::string> FilesUnder(const std::string& strDir)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(strDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) files[it->path().string()] = ReadFileBytes(it->path().string());
    return files;
}
} // namespace

class RefusedGenTest : public SampleTest, public testing::WithParamInterface<RefusedCase> {
protected:
    // A fresh copy of the sample in which the function alone is marked for the batch, its
    // diagram given the lines first when there are any; then the "gen" batch on it: its exit
    // code.
    int iGenerateAlone(const char* pszFunction, const char* pszLines)
    {
        WriteFileBytes(Model(), ReadFileBytes(std::string(TARN_SAMPLE_DIR) + "/ORDERS.mdl"));
        std::remove(m_dir.File("ORDERS.log").c_str());
        {
            auto pApp = MakeApp({Model()});
            EXPECT_TRUE(pApp->InitInstance());
            JnObj* pFunction = pkFunction(pszFunction);
            EXPECT_NE(pFunction, nullptr) << pszFunction;
            if (!pFunction) {
                pApp->ExitInstance();
                return -1;
            }
            MarkAloneForBatch(pFunction);
            if (pszLines) {
                std::string strText = XMLExportAD(pFunction, nullptr, false).c_str();
                const size_t iAfterRoot = strText.find("\r\n");
                EXPECT_NE(iAfterRoot, std::string::npos) << strText;
                strText.insert(iAfterRoot + 2, pszLines);
                XMLImportAD(pFunction, RyString(strText.c_str()), true);
            }
            EXPECT_TRUE(pApp->pkLocalMdl->fSave(0, 0));
            pApp->ExitInstance();
        }
        auto pApp = MakeApp({Model(), "gen"});
        EXPECT_FALSE(pApp->InitInstance());
        const int iExit = pApp->iExitCode;
        pApp->ExitInstance();
        return iExit;
    }
    std::string Log() const { return ReadFileBytes(m_dir.File("ORDERS.log")); }
};

TEST_P(RefusedGenTest, TheFunctionFailsNamedAndLeavesItsEarlierFilesAsTheyWere)
{
    const RefusedCase& c = GetParam();
    SCOPED_TRACE(c.pszWhat);
    ASSERT_EQ(iGenerateAlone(c.pszFunction, nullptr), JnProgramApp::kExitNormal) << Log();
    const std::map<std::string, std::string> before = FilesUnder(m_dir.File("src"));
    ASSERT_FALSE(before.empty()) << Log();

    EXPECT_EQ(iGenerateAlone(c.pszFunction, c.pszLines), JnProgramApp::kExitBatchFailed) << Log();
    // One error, naming the function and what was refused.
    std::istringstream log(Log());
    int nNamed = 0;
    for (std::string strLine; std::getline(log, strLine);)
        if (strLine.rfind(std::to_string(c.iMessage) + ",", 0) == 0 &&
            strLine.find(c.pszFunction) != std::string::npos && strLine.find(c.pszNamed) != std::string::npos)
            ++nNamed;
    EXPECT_EQ(nNamed, 1) << Log();
    // Nothing written, nothing left beside the files: the earlier generation's files stand.
    const std::map<std::string, std::string> after = FilesUnder(m_dir.File("src"));
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [strPath, strBytes] : after) {
        SCOPED_TRACE(strPath);
        const auto it = before.find(strPath);
        ASSERT_NE(it, before.end()) << "a file the refused generation added";
        EXPECT_TRUE(it->second == strBytes) << "a file the refused generation changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedGenTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             std::string str = "Case" + std::to_string(info.index) + "_";
                             for (const char* p = info.param.pszWhat; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) str += *p;
                             return str;
                         });
