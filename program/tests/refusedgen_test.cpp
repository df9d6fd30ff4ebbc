// Functions no generator writes code from, in the "gen" batch on a copy of the sample: a
// function whose diagram holds a statement the import could not read (a While whose condition
// did not import, holding an If with a Break), or a Break outside any loop, fails in every
// language with an error naming it; so does an RPG or RPG IV function with a numeric field the
// host would not take. The batch ends with 4 and every file the function's earlier generation
// wrote stays as it was, with none added.
#include "program/tests/sample_fixture.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "hostagent/check/hostfilecheck.h"
#include "program/gen/base/build/ryjavamake.h"
#include "testsupport/commandoutput.h"
#include "winbase/error/errstore.h"

#include "platform/ryutil/rystring.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/gendriver.h"
#include "resources/ids/rpggen.h"

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct RefusedCase {
    const char* pszWhat;
    friend void PrintTo(const RefusedCase& c, std::ostream* pOut) { *pOut << c.pszWhat; }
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

// The function's diagram with the block lines put first, at depth 2 and below.
void InsertFirst(JnObj* pFunction, const char* pszLines)
{
    std::string strText = XMLExportAD(pFunction, nullptr, false).c_str();
    const size_t iAfterRoot = strText.find("\r\n");
    EXPECT_NE(iAfterRoot, std::string::npos) << strText;
    strText.insert(iAfterRoot + 2, pszLines);
    XMLImportAD(pFunction, RyString(strText.c_str()), true);
}

// The number object of the text, found or made.
JnObj* pkNumber(const std::string& strNumber)
{
    for (JnObj* p : pk_TYPE_Number->Objects().Elements())
        if (p->fIsStored() && !p->pobjGetScope() && p->pszGetName() && strNumber == p->pszGetName()) return p;
    return JnAppLocalMdl()->NewObject(strNumber.c_str(), pk_TYPE_Number, nullptr);
}

// The field's number through the verb made the one given.
void SetNumber(JnObj* pField, JnVerb* pVerb, int iNumber)
{
    std::vector<JnTriple*> old;
    for (JnTriple* p = pField->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsStored() && p->pkGetVerb() == pVerb) old.push_back(p);
    JnTrpRmvBucket bucket;
    for (JnTriple* p : old) bucket.fRemoveTriple(p);
    EXPECT_NE(JnAppLocalMdl()->CreateTriple(pField, pVerb, pkNumber(std::to_string(iNumber)), 0), nullptr);
}
} // namespace

class RefusedGenTest : public SampleTest {
protected:
    // A fresh copy of the sample in which the function alone is marked for the batch, changed
    // first when there is a change; then the "gen" batch on it: its exit code.
    int iGenerateAlone(const char* pszFunction, const std::function<void(JnObj*)>& fnChange = {})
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
            if (fnChange) fnChange(pFunction);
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
    // The lines of the log of the message's id that hold every one of the parts.
    int iLogLines(int iMessage, const std::vector<std::string>& parts) const
    {
        std::istringstream log(Log());
        int n = 0;
        for (std::string strLine; std::getline(log, strLine);) {
            int fAll = strLine.rfind(std::to_string(iMessage) + ",", 0) == 0;
            for (const std::string& str : parts) fAll = fAll && strLine.find(str) != std::string::npos;
            n += fAll;
        }
        return n;
    }
    // Every file under the copy's src folder, by path, with its bytes.
    std::map<std::string, std::string> Sources() const { return FilesUnder(m_dir.File("src")); }
    // Nothing written, nothing left beside the files: the earlier generation's files stand.
    static void ExpectUnchanged(const std::map<std::string, std::string>& before,
                                const std::map<std::string, std::string>& after)
    {
        EXPECT_EQ(after.size(), before.size());
        for (const auto& [strPath, strBytes] : after) {
            SCOPED_TRACE(strPath);
            const auto it = before.find(strPath);
            ASSERT_NE(it, before.end()) << "a file the refused generation added";
            EXPECT_TRUE(it->second == strBytes) << "a file the refused generation changed";
        }
    }
};

class RefusedDiagramTest : public RefusedGenTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedDiagramTest, TheFunctionFailsNamedAndLeavesItsEarlierFilesAsTheyWere)
{
    const RefusedCase& c = GetParam();
    SCOPED_TRACE(c.pszWhat);
    ASSERT_EQ(iGenerateAlone(c.pszFunction), JnProgramApp::kExitNormal) << Log();
    const std::map<std::string, std::string> before = Sources();
    ASSERT_FALSE(before.empty()) << Log();

    EXPECT_EQ(iGenerateAlone(c.pszFunction, [&](JnObj* pFunction) { InsertFirst(pFunction, c.pszLines); }),
              JnProgramApp::kExitBatchFailed)
        << Log();
    // One error, naming the function and what was refused.
    EXPECT_EQ(iLogLines(c.iMessage, {c.pszFunction, c.pszNamed}), 1) << Log();
    ExpectUnchanged(before, Sources());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedDiagramTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             std::string str = "Case" + std::to_string(info.index) + "_";
                             for (const char* p = info.param.pszWhat; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) str += *p;
                             return str;
                         });

namespace {
struct DigitsCase {
    const char* pszWhat;
    friend void PrintTo(const DigitsCase& c, std::ostream* pOut) { *pOut << c.pszWhat; }
    // Price Check (RPG) or its RPG IV twin, and its member.
    int fRPGIV;
    // The length and decimals of its work field "Free Quantity" (6,0 in the sample), which
    // no parameter holds: the interface the host's callers are given keeps its own limits.
    int iLength, iDecimals;
    // The message that refuses it, and what of it the line says; 0: the host takes it.
    int iMessage;
    const char* pszSaid;
};

const DigitsCase kDigitsCases[] = {
    {"RPG, 31 digits", 0, 31, 2, kMsgRpgTooManyDigits, "has 31 digits as the host reads it; RPG takes at most 30"},
    // A packed 30 digits is 16 bytes, which the host reads as 31.
    {"RPG, 30 digits packed", 0, 30, 2, kMsgRpgTooManyDigits, "has 31 digits as the host reads it"},
    {"RPG, 29 digits", 0, 29, 2, 0, nullptr},
    {"RPG, length 0", 0, 0, 0, kMsgRpgNumericLengthInvalid, "has length 0 with 0 decimals"},
    {"RPG, more decimals than digits", 0, 5, 7, kMsgRpgNumericLengthInvalid, "has length 5 with 7 decimals"},
    {"RPG IV, 64 digits", 1, 64, 2, kMsgRpgTooManyDigits,
     "has 64 digits as the host reads it; RPG IV takes at most 63"},
    {"RPG IV, 63 digits", 1, 63, 2, 0, nullptr},
    {"RPG IV, length 0", 1, 0, 0, kMsgRpgNumericLengthInvalid, "has length 0 with 0 decimals"},
    {"RPG IV, more decimals than digits", 1, 5, 7, kMsgRpgNumericLengthInvalid, "has length 5 with 7 decimals"},
};
} // namespace

class RefusedDigitsTest : public RefusedGenTest, public testing::WithParamInterface<DigitsCase> {};

// A numeric the host would not take fails its function naming the field, and no member is
// left that uses a field it never declares; what the host takes is written and passes our
// checker.
TEST_P(RefusedDigitsTest, ANumericTheHostWouldNotTakeFailsItsFunctionByName)
{
    const DigitsCase& c = GetParam();
    SCOPED_TRACE(c.pszWhat);
    const char* pszFunction = c.fRPGIV ? "Price Check IV" : "Price Check";
    const std::string strMember = m_dir.File(c.fRPGIV ? "src/rpgiv/PRCCHK4.rpg" : "src/rpg400/PRCCHK.rpg");
    ASSERT_EQ(iGenerateAlone(pszFunction), JnProgramApp::kExitNormal) << Log();
    const std::map<std::string, std::string> before = Sources();
    ASSERT_TRUE(before.count(strMember)) << Log();

    const int iExit = iGenerateAlone(pszFunction, [&](JnObj*) {
        JnObj* pField = pk_TYPE_Field->FindObject("Free Quantity", nullptr, nullptr, -1, 0, 0);
        ASSERT_NE(pField, nullptr);
        SetNumber(pField, pk_VERB_FldLengthNbr, c.iLength);
        SetNumber(pField, pk_VERB_FldDecimalNbr, c.iDecimals);
    });
    if (!c.iMessage) {
        EXPECT_EQ(iExit, JnProgramApp::kExitNormal) << Log();
        const std::string strSource = ReadFileBytes(strMember);
        EXPECT_NE(strSource, before.at(strMember)) << "the member is written anew";
        EXPECT_EQ(CheckRpgSource(strSource, c.fRPGIV, c.fRPGIV ? "PRCCHK4" : "PRCCHK"), std::vector<std::string>())
            << strSource;
        return;
    }
    EXPECT_EQ(iExit, JnProgramApp::kExitBatchFailed) << Log();
    // The line says that no member goes to the host, and the earlier one is there as it was.
    EXPECT_EQ(iLogLines(c.iMessage, {"Numeric field 'Free Quantity' of variable 'Price Work'", c.pszSaid,
                                     "The function's member is not written."}),
              1)
        << Log();
    ExpectUnchanged(before, Sources());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedDigitsTest, testing::ValuesIn(kDigitsCases),
                         [](const testing::TestParamInfo<DigitsCase>& info) {
                             std::string str = "Case" + std::to_string(info.index) + "_";
                             for (const char* p = info.param.pszWhat; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) str += *p;
                             return str;
                         });

// A Retrieve Field Value Name in a function without a "*Returned status" field, alone in the
// real program's "gen" batch: the value program has no place for its answer, so the batch
// ends with 4, the log names the function with the missing field and with the statement,
// nothing goes to standard error and no member is left for the host.
TEST_F(RefusedGenTest, AFieldValueNameWithoutReturnedStatusFailsTheRealBatchByName)
{
    WriteFileBytes(Model(), ReadFileBytes(std::string(TARN_SAMPLE_DIR) + "/ORDERS.mdl"));
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        JnObj* pFunction = pkFunction("Price Check");
        ASSERT_NE(pFunction, nullptr);
        MarkAloneForBatch(pFunction);
        const int32_t lErrors = pApp->pkErrStore->lGetError();
        InsertFirst(pFunction,
                    "\xAA+2 Retrieve Field Value Name Price Work<Free Quantity>, Price Status<Price Status>\r\n");
        EXPECT_EQ(pApp->pkErrStore->lGetError(), lErrors) << "the statement went in";
        const std::string strText = XMLExportAD(pFunction, nullptr, false).c_str();
        ASSERT_NE(strText.find("Retrieve Field Value Name Price Work<Free Quantity>"), std::string::npos) << strText;
        ASSERT_EQ(strText.find("*Returned status"), std::string::npos) << strText;
        EXPECT_TRUE(pApp->pkLocalMdl->fSave(0, 0));
        pApp->ExitInstance();
    }
    std::remove(m_dir.File("ORDERS.log").c_str());
    const std::string strRuntime = m_dir.File("runtime");
    fs::create_directories(strRuntime);
    fs::permissions(strRuntime, fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directories(m_dir.File("config"));
    const std::string strCommand = "env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=" + sShellWord(m_dir.File("config")) +
                                   " XDG_RUNTIME_DIR=" + sShellWord(strRuntime) + " timeout 120 " +
                                   sShellWord(TARN_PROGRAM) + " " + sShellWord(Model()) + " gen >" +
                                   sShellWord(m_dir.File("out.txt")) + " 2>" + sShellWord(m_dir.File("err.txt")) +
                                   "; echo $?";
    EXPECT_EQ(std::atoi(TarnCommandOutput(strCommand).c_str()), JnProgramApp::kExitBatchFailed)
        << ReadFileBytes(m_dir.File("out.txt")) << Log();
    // Standard error has the batch's count and no word of the failure: that is the log's.
    const std::string strErr = ReadFileBytes(m_dir.File("err.txt"));
    EXPECT_NE(strErr.find("0 objects generated\n"), std::string::npos) << strErr;
    for (const char* psz : {"Internal error", "Returned status", "Price Check", "Rpg_ins"})
        EXPECT_EQ(strErr.find(psz), std::string::npos) << psz << "\n" << strErr;
    EXPECT_EQ(iLogLines(kMsgRpgEnvironmentFieldNotFound,
                        {"FNC: Price Check,", ",Error,", "Environment variable field *Returned status was not found"}),
              1)
        << Log();
    EXPECT_EQ(iLogLines(kMsgCppStatementNotGenerated,
                        {"FNC: Price Check,", "Statement 'Retrieve Field Value Name", "of function Price Check"}),
              1)
        << Log();
    EXPECT_FALSE(fs::exists(m_dir.File("src/rpg400/PRCCHK.rpg")));
}
