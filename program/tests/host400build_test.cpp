// The AS/400 build events against the host agent on loopback: the transfer, compile and delete
// records byte for byte, "Product (DDS)" stored, checked and made, a field out of its columns
// failing its job with a listing and host messages, the job list and its actions across a
// restart of the agent, and names, counts and programs the agent refuses.
#include "program/tests/sample_fixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/rmtsys/ryas400conv.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryrpcall.h"
#include "program/gen/base/build/buildevt.h"
#include "program/genui/genlst.h"
#include "program/genui/rybldrequest.h"
#include "program/main/jnprogramapp.h"

#include "platform/ryhost/ryhostlink.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rytextlines.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "testsupport/hostagent.h"
#include "testsupport/scriptedui.h"
#include "platform/ryguicore/ryevent.h"
#include "resources/ids/ui/genlist.h"
#include "winbase/error/errstore.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;

// A DDS line: the name from position 19 and, when given, the rest from the position given.
std::string Dds(char cKind, const std::string& strName, int iAt = 0, const std::string& strRest = "")
{
    std::string str = "     A          " + std::string(1, cKind) + " " + strName;
    if (iAt) {
        str.resize(static_cast<size_t>(iAt - 1), ' ');
        str += strRest;
    }
    return str;
}

const std::vector<std::string> kProduct = {
    Dds('R', "PRODR", 45, "TEXT('Product')"),
    Dds(' ', "PRODNO", 30, "    7P 0"),
    Dds(' ', "PRODNAME", 30, "   30A"),
};

class Host400BuildTest : public SampleTest {
protected:
    static void SetUpTestSuite()
    {
        s_pAgent = new TestHostAgent;
        if (!s_pAgent->AddUser("builder", "Secret1") || !s_pAgent->Start()) s_fAgentFailed = 1;
    }
    static void TearDownTestSuite()
    {
        delete s_pAgent;
        s_pAgent = nullptr;
    }
    void SetUp() override
    {
        ASSERT_FALSE(s_fAgentFailed) << s_pAgent->Log();
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        SetDefault("Network information", "Wait Limit", 5);
        Point();
    }
    void TearDown() override
    {
        ReleaseConversations();
        m_pApp->ExitInstance();
    }
    // The sample's System i, reached at the agent's port as the agent's user.
    void Point()
    {
        // The build file is read first: the manager loads its systems again for another one.
        ASSERT_NE(pkGetBuildOptions(), nullptr);
        SetDefault("Host Certificates", ("localhost:" + std::to_string(s_pAgent->Port())).c_str(),
                   RyHostLink::sFingerprintOfFile(s_pAgent->Dir().File("agent.pem")).c_str());
        // The user makes the sample's System i the active one (System Definitions).
        pkGetConversationManager(0)->SetActiveSystem("LOCALHOST", "AS400");
        RyConversation* pConv = pkGetConversationManager(0)->pkGetConversation('A');
        ASSERT_NE(pConv, nullptr);
        ASSERT_EQ(pConv->sSystem(), RyString("LOCALHOST"));
        pConv->Disconnect();
        auto* pInfo = static_cast<RyRemoteAS400Info*>(pConv->pkGetRemoteInfo());
        pInfo->SetPortNumber(s_pAgent->Port());
        pInfo->SetUser("BUILDER", 0);
        pInfo->SetPassword("Secret1", 0);
    }
    RyConversation* Conversation() { return pkGetConversationManager(0)->pkConnect('A'); }

    static JnObj* Find(JnObjType* pType, const char* pszName)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
    // The build event of the sample's "Product (DDS)" under the file name, its source written.
    std::unique_ptr<JnBuild400> Event(const char* pszFile, const std::vector<std::string>& lines,
                                      const char* pszName = "Product (DDS)")
    {
        JnObj* pTable = Find(pk_TYPE_Table, "Product (DDS)");
        JnImplObj* pImpl = pTable ? pkGetBuildOptions()->FindImplObj(pTable, "DDS") : nullptr;
        if (!pImpl) return nullptr;
        char szFile[JnBuild::kNameLen], szImpl[JnBuild::kNameLen];
        std::strcpy(szFile, pszFile);
        std::strcpy(szImpl, pszFile);
        auto pEvent = std::make_unique<JnBuild400>(nullptr, pImpl, pk_TYPE_Table, szFile, szImpl, pszName, 0, 1, 0);
        const std::string strPath = pEvent->rkGetSourceFile().Path();
        fs::create_directories(fs::path(strPath).parent_path());
        std::ofstream out(strPath, std::ios::binary);
        for (const std::string& str : lines) out << str << "\r\n";
        return pEvent;
    }
    std::string Area(const std::string& strPath) const { return s_pAgent->Root() + "/BUILDER/" + strPath; }

    // The host's job list for this user and model: "number name status text" a line.
    std::vector<std::string> Jobs()
    {
        RyConversation* pConv = Conversation();
        std::vector<std::string> jobs;
        if (!pConv) return jobs;
        JnLocalMdl* pMdl = JnAppLocalMdl();
        const int aiModel[] = {pMdl->iGetGrpMdlId(), pMdl->iGetCurrentVersion(), pMdl->iGetCurrentLevel(),
                               pMdl->iGetCurrentFlavor(), pMdl->iGetCurrentLanguage()};
        for (int i = 0; i < 100; ++i) {
            std::string strSent(124, ' ');
            strSent[0] = '0';
            strSent.replace(1, 7, "BUILDER");
            for (int j = 0; j < 5; ++j) {
                const std::string str = std::to_string(aiModel[j]);
                strSent.replace(static_cast<size_t>(11 + 6 * j), str.size(), str);
            }
            strSent[57] = '0';
            std::vector<char> block(124);
            pConv->ToHost(strSent.c_str(), reinterpret_cast<unsigned char*>(block.data()), 124);
            if (!RyRemoteProgramCall(pConv, "YJNRTVJOBX").fCall(block.data(), 124, 2, 0)) break;
            char szAnswer[125];
            pConv->FromHost(reinterpret_cast<const unsigned char*>(block.data()), szAnswer, 125);
            const std::string str(szAnswer);
            if (str[0] != '0') break;
            std::string strText = str.substr(74);
            while (!strText.empty() && strText.back() == ' ') strText.pop_back();
            jobs.push_back(str.substr(41, 6) + " " + str.substr(47, 10) + " " + str.substr(57, 1) + " " + strText);
        }
        return jobs;
    }
    // The status of the job of that number once it left the queue; '?' when it did not.
    char Finished(const std::string& strNumber)
    {
        for (int i = 0; i < 400; ++i) {
            for (const std::string& str : Jobs())
                if (str.rfind(strNumber, 0) == 0 && str[18] != '3' && str[18] != '4') return str[18];
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return '?';
    }
    // Calls the program with the block given as text; the answer as text.
    std::string Call(const char* pszProgram, const std::string& strBlock, int iReplyLen = 0)
    {
        RyConversation* pConv = Conversation();
        if (!pConv) return "";
        std::vector<char> block(strBlock.size());
        pConv->ToHost(strBlock.c_str(), reinterpret_cast<unsigned char*>(block.data()), static_cast<int>(block.size()));
        if (!RyRemoteProgramCall(pConv, pszProgram).fCall(block.data(), static_cast<int>(block.size()), 2, iReplyLen))
            return "failed";
        std::vector<char> text(block.size() + 1);
        pConv->FromHost(reinterpret_cast<const unsigned char*>(block.data()), text.data(),
                        static_cast<int>(text.size()));
        return text.data();
    }
    std::vector<std::string> HostTexts()
    {
        std::vector<std::string> texts;
        for (RyErrMessage* p = m_pApp->pkErrStore->GetFirst(); p != RY_ERR_END_OF_FILE;
             p = m_pApp->pkErrStore->GetNext()) {
            if (!p) continue;
            texts.push_back(std::string(p->pszGetIdText()) + "|" + p->pszGetText());
            delete p;
        }
        m_pApp->pkErrStore->EndIO();
        return texts;
    }
    static std::string Text(RyConversation& conv, const std::string& strRecord)
    {
        std::vector<char> text(strRecord.size() + 1);
        conv.FromHost(reinterpret_cast<const unsigned char*>(strRecord.data()), text.data(),
                      static_cast<int>(text.size()));
        return text.data();
    }
    static size_t Count(const std::string& str, const std::string& strPart)
    {
        size_t n = 0;
        for (size_t i = str.find(strPart); i != std::string::npos; i = str.find(strPart, i + 1)) ++n;
        return n;
    }
    static std::string Padded(const std::string& str, size_t n)
    {
        std::string strOut = str.substr(0, n);
        strOut.resize(n, ' ');
        return strOut;
    }

    static inline TestHostAgent* s_pAgent = nullptr;
    static inline int s_fAgentFailed = 0;
    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(Host400BuildTest, TheManagerMakesTheSystemiConversationAndTheRecordsAreByteForByte)
{
    RyConversation* pConv = pkGetConversationManager(0)->pkGetConversation('A');
    ASSERT_NE(dynamic_cast<RyAS400TcpipConversation*>(pConv), nullptr);
    auto pEvent = Event("PRODPF", kProduct);
    ASSERT_NE(pEvent, nullptr);
    JnImplObj* pImpl = pEvent->pkGetImplObj();
    const std::string strDate = std::to_string(pEvent->rkGetSourceFile().GetDateYMD() % 1000000);
    const std::string strOpen = pEvent->OpenRecord(*pConv);
    ASSERT_EQ(strOpen.size(), 2008u);
    EXPECT_EQ(Text(*pConv, strOpen),
              Padded("0OPEN 0 " + Padded(pImpl->GetSourceLib(), 10) + Padded(pImpl->GetSourceFile(), 10) +
                         "PRODPF    DDS" + strDate + "Product (DDS)",
                     2008));
    // The host blank fills what no field takes.
    EXPECT_EQ(static_cast<unsigned char>(strOpen[2007]), 0x40);
    EXPECT_EQ(static_cast<unsigned char>(strOpen[1]), 0xD6) << "\"O\" in the host code page";

    std::vector<std::string> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back("LINE " + std::to_string(i));
    const std::string strFull = Text(*pConv, JnBuild400::TransferRecord(*pConv, twenty));
    EXPECT_EQ(strFull.substr(0, 8), "0TRNFR20");
    EXPECT_EQ(strFull.substr(8 + 19 * 100, 100), Padded("LINE 20", 100));
    EXPECT_EQ(Text(*pConv, JnBuild400::TransferRecord(*pConv, {"ONE"})), Padded("0TRNFR1 ONE", 2008));
    EXPECT_EQ(Text(*pConv, JnBuild400::CloseRecord(*pConv)), Padded("0CLOSE", 2008));

    JnBuildOptions* pOptions = pkGetBuildOptions();
    pOptions->SetJobDesc("TARN");
    pOptions->SetJobDescLib("TARN721");
    pOptions->SetJobQueue("QBATCH");
    pOptions->SetJobQueueLib("QGPL");
    pOptions->SetJobPriority("5");
    pOptions->SetHoldJob(0);
    pOptions->SetUserProfile("BUILDER");
    const std::string strSubmit = pEvent->SubmitRecord(*pConv, *pOptions);
    ASSERT_EQ(strSubmit.size(), 469u);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    std::string strModel;
    for (const int i : {pMdl->iGetGrpMdlId(), pMdl->iGetCurrentVersion(), pMdl->iGetCurrentLevel(),
                        pMdl->iGetCurrentFlavor(), pMdl->iGetCurrentLanguage()})
        strModel += Padded(std::to_string(i), 6);
    EXPECT_EQ(Text(*pConv, strSubmit),
              Padded("0" + Padded(pImpl->GetSourceLib(), 10) + Padded(pImpl->GetSourceFile(), 10) + "PRODPF    DDS" +
                         "PRODPF    " + Padded(pImpl->GetObjectLib(), 10) + Padded("Product (DDS)", 50) +
                         "TARN      TARN721   QBATCH    QGPL      50BUILDER   " + Padded("0", 28) + strModel,
                     469));
    EXPECT_EQ(Text(*pConv, pEvent->DeleteRecord(*pConv)), "0" + Padded(pImpl->GetObjectLib(), 10) + "PRODPF    DDS");

    // Lines: RPG IV keeps 100 positions, any other 80; the line end goes; upper case on ask.
    const std::string str120(120, 'x');
    EXPECT_EQ(JnBuild400::TransferLine(str120 + "\r\n", "rp4", 0).size(), 100u);
    EXPECT_EQ(JnBuild400::TransferLine(str120, "SR4", 0).size(), 100u);
    EXPECT_EQ(JnBuild400::TransferLine(str120, "RPG", 0).size(), 80u);
    EXPECT_EQ(JnBuild400::TransferLine("a\xe9"
                                       "b\n",
                                       "DDS", 1),
              "A\xc9"
              "B");
}

TEST_F(Host400BuildTest, AShiftOutIsClosedWithinTheText)
{
    // Positions of a shift-out (and of a shift-in before it, -1 for none) and the last bytes.
    struct Case {
        int iOut;
        int iIn;
        int iAt;
        std::vector<unsigned char> last;
    };
    const Case cases[] = {
        {49, -1, 47, {0x41, 0x41, 0x40}},       {48, -1, 47, {0x41, 0x40, 0x40}},
        {47, -1, 46, {0x41, 0x40, 0x40, 0x40}}, {40, -1, 47, {0x41, 0x41, 0x0F}},
        {41, -1, 47, {0x41, 0x0F, 0x40}},       {40, 44, 40, {0x0E, 0x41, 0x41, 0x41, 0x0F}},
        {-1, -1, 47, {0x41, 0x41, 0x41}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> text(50, 0x41);
        if (c.iOut >= 0) text[static_cast<size_t>(c.iOut)] = 0x0E;
        if (c.iIn >= 0) text[static_cast<size_t>(c.iIn)] = 0x0F;
        JnBuild400::CloseShiftOut(text.data());
        EXPECT_EQ(
            std::vector<unsigned char>(text.begin() + c.iAt, text.begin() + c.iAt + static_cast<long>(c.last.size())),
            c.last)
            << "shift-out at " << c.iOut;
        EXPECT_EQ(text.size(), 50u);
    }
}

TEST_F(Host400BuildTest, ProductDdsIsStoredCheckedMadeAndDeleted)
{
    auto pEvent = Event("PRODPF", kProduct);
    ASSERT_NE(pEvent, nullptr);
    JnImplObj* pImpl = pEvent->pkGetImplObj();
    const std::string strLib = pImpl->GetSourceLib(), strFile = pImpl->GetSourceFile(),
                      strObjLib = pImpl->GetObjectLib();
    ASSERT_TRUE(pEvent->TransferSource()) << ::testing::PrintToString(HostTexts()) << s_pAgent->Log();
    const std::string strMember = Area(strLib + "/" + strFile + "/PRODPF");
    std::string strStored;
    for (const std::string& str : kProduct) strStored += str + "\n";
    EXPECT_EQ(ReadFileBytes(strMember), strStored);
    EXPECT_NE(ReadFileBytes(strMember + ".attr").find("type=DDS\n"), std::string::npos);
    EXPECT_NE(ReadFileBytes(strMember + ".attr").find("text=Product (DDS)\n"), std::string::npos);

    const size_t nBefore = Jobs().size();
    ASSERT_TRUE(pEvent->SubmitCompile()) << s_pAgent->Log();
    const std::vector<std::string> jobs = Jobs();
    ASSERT_EQ(jobs.size(), nBefore + 1);
    EXPECT_EQ(jobs.back().substr(7, 10), "PRODPF    ");
    EXPECT_EQ(jobs.back().substr(20), "Product (DDS)");
    EXPECT_EQ(Finished(jobs.back().substr(0, 6)), '0') << s_pAgent->Log();
    EXPECT_TRUE(fs::exists(Area(strObjLib + "/PRODPF.obj")));
    EXPECT_NE(ReadFileBytes(Area(strObjLib + "/PRODPF.lst")).find("Object PRODPF made"), std::string::npos);

    // Deleted before a rebuild; an object that is not there counts as deleted.
    EXPECT_TRUE(pEvent->DeleteObject());
    EXPECT_FALSE(fs::exists(Area(strObjLib + "/PRODPF.obj")));
    EXPECT_TRUE(pEvent->DeleteObject());

    // An empty member sends OPEN and CLOSE only; 41 lines arrive whole and in order, in
    // records of 20, 20 and 1.
    auto pEmpty = Event("EMPTYPF", {});
    ASSERT_TRUE(pEmpty->TransferSource());
    EXPECT_EQ(ReadFileBytes(Area(strLib + "/" + strFile + "/EMPTYPF")), "");
    EXPECT_NE(s_pAgent->Log().find("EMPTYPF stored, 0 lines in records of none"), std::string::npos);
    std::vector<std::string> lines;
    std::string strLines;
    for (int i = 1; i <= 41; ++i) {
        lines.push_back("     A* LINE " + std::to_string(i));
        strLines += lines.back() + "\n";
    }
    auto pLong = Event("LONGPF", lines);
    ASSERT_TRUE(pLong->TransferSource());
    EXPECT_EQ(ReadFileBytes(Area(strLib + "/" + strFile + "/LONGPF")), strLines);
    EXPECT_NE(s_pAgent->Log().find("LONGPF stored, 41 lines in records of 20, 20, 1\n"), std::string::npos)
        << s_pAgent->Log();
}

TEST_F(Host400BuildTest, AFieldOutOfItsColumnsFailsTheJobWithAListingAndHostMessages)
{
    std::vector<std::string> lines = kProduct;
    lines[2] = Dds(' ', "PRODNAME", 37, "30A");
    auto pEvent = Event("BADPF", lines, "Bad Product");
    ASSERT_NE(pEvent, nullptr);
    ASSERT_TRUE(pEvent->TransferSource());
    ASSERT_TRUE(pEvent->SubmitCompile());
    const std::vector<std::string> jobs = Jobs();
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(Finished(jobs.back().substr(0, 6)), '1');
    const std::string strObjLib = pEvent->pkGetImplObj()->GetObjectLib();
    EXPECT_FALSE(fs::exists(Area(strObjLib + "/BADPF.obj")));
    const std::string strListing = ReadFileBytes(Area(strObjLib + "/BADPF.lst"));
    EXPECT_NE(strListing.find("*ERROR line 3: positions 38-44 not blank"), std::string::npos) << strListing;
    EXPECT_NE(strListing.find("     3 " + lines[2]), std::string::npos) << strListing;
    // The host's messages reach the message log.
    pkGetConversationManager(0)->pkConnect('A')->RetrieveMessages();
    int nJob = 0, nLine = 0;
    for (const std::string& str : HostTexts()) {
        nJob += str.find("BADPF failed") != std::string::npos;
        nLine += str.find("BADPF line 3: positions 38-44 not blank") != std::string::npos;
    }
    EXPECT_EQ(nJob, 1);
    EXPECT_EQ(nLine, 1);
}

TEST_F(Host400BuildTest, HeldJobsAreReleasedEndedAndRemovedAndKeptAcrossARestart)
{
    auto pEvent = Event("HELDPF", kProduct, "Held Product");
    ASSERT_TRUE(pEvent->TransferSource());
    pkGetBuildOptions()->SetHoldJob(1);
    ASSERT_TRUE(pEvent->SubmitCompile());
    pkGetBuildOptions()->SetHoldJob(0);
    std::vector<std::string> jobs = Jobs();
    ASSERT_FALSE(jobs.empty());
    const std::string strJob = jobs.back();
    EXPECT_EQ(strJob.substr(18), "5 Held Product");
    const std::string strNumber = strJob.substr(0, 6);

    // The agent stops and starts again on the same port: the job is still held.
    const int iPort = s_pAgent->Port();
    ASSERT_TRUE(s_pAgent->Start({}, "agent", iPort));
    Point();
    jobs = Jobs();
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back(), strJob);

    const std::string strChange = "0HELDPF    BUILDER   " + strNumber;
    // Hold again is refused; status 6 answers the state; end; a second end is refused.
    EXPECT_EQ(Call("YJNCHGJOBC", strChange + "5").substr(0, 2), "1 ");
    EXPECT_EQ(Call("YJNCHGJOBC", strChange + "6").substr(0, 2) + Call("YJNCHGJOBC", strChange + "6").substr(27), "0 5");
    EXPECT_EQ(Call("YJNCHGJOBC", strChange + "9").substr(27), "9");
    EXPECT_EQ(Call("YJNCHGJOBC", strChange + "9").substr(0, 2), "1 ");
    EXPECT_EQ(Call("YJNCHGJOBC", "0HELDPF    BUILDER   999999" + std::string("6")).substr(0, 2), "1 ");
    // Removed from the list; a second removal is refused.
    const std::string strDelete = "0BUILDER   " + strNumber + "HELDPF    ";
    EXPECT_EQ(Call("YJNDLTJOBX", strDelete).substr(0, 2), "0 ");
    EXPECT_EQ(Call("YJNDLTJOBX", strDelete).substr(0, 2), "1 ");
    for (const std::string& str : Jobs()) EXPECT_NE(str.substr(0, 6), strNumber);
}

TEST_F(Host400BuildTest, TheAgentRefusesNamesLeavingTheAreaBadCountsAndWrongSizes)
{
    // A member name with a path in it: refused with a code and a host message, nothing written.
    auto pEvent = Event("../x", kProduct);
    ASSERT_NE(pEvent, nullptr);
    EXPECT_FALSE(pEvent->TransferSource());
    EXPECT_FALSE(fs::exists(s_pAgent->Root() + "/x"));
    EXPECT_FALSE(fs::exists(s_pAgent->Root() + "/BUILDER/x"));
    pkGetConversationManager(0)->pkConnect('A')->RetrieveMessages();
    int nRefused = 0;
    for (const std::string& str : HostTexts())
        nRefused += str.find("CPD0078 Name '../X' is not valid") != std::string::npos;
    EXPECT_EQ(nRefused, 1);

    const std::string strOpen = "0OPEN 0 SRCLIB    QDDSSRC   GOODPF    DDS260101Good";
    struct Case {
        const char* pszWhat;
        std::string strRecord;
        const char* pszCode;
    };
    const Case cases[] = {
        {"a library above the area", "0OPEN 0 ..        QDDSSRC   GOODPF    DDS260101", "1 "},
        {"an absolute file", "0OPEN 0 SRCLIB    /etc      GOODPF    DDS260101", "1 "},
        {"a good member", strOpen, "0 "},
        {"a count past 20", "0TRNFR99", "1 "},
        {"lines after the refused count", "0TRNFR1 ONE", "1 "},
        {"a close without an open member", "0CLOSE", "1 "},
        {"an operation of no one", "0WRITE", "1 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call("YJNTRFSRCX", Padded(c.strRecord, 2008), 2).substr(0, 2), c.pszCode) << c.pszWhat;
    EXPECT_FALSE(fs::exists(Area("SRCLIB/QDDSSRC/GOODPF")));
    // A parameter of another size, and a compile of a member that is not there.
    EXPECT_EQ(Call("YJNDLTOBJC", "0OBJLIB    PRODPF    DDS  ").substr(0, 2), "1 ");
    EXPECT_EQ(Call("YJNSBMJOBC", Padded("0SRCLIB    QDDSSRC   NONEPF    DDSNONEPF    OBJLIB    ", 469)).substr(0, 2),
              "1 ");
    EXPECT_EQ(Call("YJNDLTOBJC", "0../..     PRODPF    DDS").substr(0, 2), "1 ");
}

TEST_F(Host400BuildTest, TheListsRequestDeletesTheRebuiltTablesThenSendsAndSubmitsEach)
{
    auto pFirst = Event("FIRSTPF", kProduct, "First Product");
    auto pSecond = Event("SECONDPF", kProduct, "Second Product");
    const std::string strObjLib = pFirst->pkGetImplObj()->GetObjectLib();
    fs::create_directories(Area(strObjLib));
    std::ofstream(Area(strObjLib + "/FIRSTPF.obj")) << "old\n";
    const size_t nBefore = Jobs().size();
    // Events without a list entry are not the list's tables: nothing is deleted for them.
    RyRemoteBuildRequest400 request(nullptr, {pFirst.get(), pSecond.get()}, 1, 0);
    EXPECT_EQ(request.fRun(), 1) << s_pAgent->Log();
    const std::vector<std::string> jobs = Jobs();
    ASSERT_EQ(jobs.size(), nBefore + 2);
    EXPECT_EQ(jobs[nBefore].substr(7, 10), "FIRSTPF   ");
    EXPECT_EQ(jobs[nBefore + 1].substr(7, 10), "SECONDPF  ");
    EXPECT_EQ(Finished(jobs[nBefore + 1].substr(0, 6)), '0');
    EXPECT_EQ(ReadFileBytes(Area(strObjLib + "/FIRSTPF.obj")).rfind("object FIRSTPF", 0), 0u);
}

TEST_F(Host400BuildTest, TheMessageAndValueFilesBuildOnTheSystemi)
{
    JnWinGenList* pList = pkOpenGenList();
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->fGenerateMessageFile(), 1);
    ASSERT_EQ(pList->fGenerateValueFile(), 1);
    const size_t nBefore = Jobs().size();
    EXPECT_EQ(pList->fBuildMessageFile(), 1) << ::testing::PrintToString(HostTexts()) << s_pAgent->Log();
    EXPECT_EQ(pList->fBuildValueFile(), 1) << ::testing::PrintToString(HostTexts());
    EXPECT_TRUE(fs::exists(Area("ORDSRC/QMSGSRC/RYSYMSGF")));
    EXPECT_NE(ReadFileBytes(Area("ORDSRC/QMSGSRC/RYSYMSGF.attr")).find("type=MSG\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(Area("ORDSRC/QVALSRC/YRYVALVF")));
    const std::vector<std::string> jobs = Jobs();
    ASSERT_EQ(jobs.size(), nBefore + 2);
    EXPECT_EQ(jobs[nBefore].substr(7, 10), "RYSYMSGF  ");
    // The value file's object is named by its implementation name, the prefix.
    EXPECT_EQ(jobs[nBefore + 1].substr(7, 10), "YRYVAL    ");
    // Both pass our checkers of message and value files on the host and become objects.
    EXPECT_EQ(Finished(jobs[nBefore].substr(0, 6)), '0') << ReadFileBytes(Area("ORDLIB/RYSYMSGF.lst"));
    EXPECT_EQ(Finished(jobs[nBefore + 1].substr(0, 6)), '0') << ReadFileBytes(Area("ORDLIB/YRYVAL.lst"));
    EXPECT_TRUE(fs::exists(Area("ORDLIB/RYSYMSGF.obj")));
    EXPECT_TRUE(fs::exists(Area("ORDLIB/YRYVAL.obj")));
    // A rebuild deletes the object first, then makes it again.
    EXPECT_EQ(pList->fBuildMessageFile(), 1);
    EXPECT_EQ(Finished(Jobs().back().substr(0, 6)), '0');
    EXPECT_TRUE(fs::exists(Area("ORDLIB/RYSYMSGF.obj")));
}

TEST_F(Host400BuildTest, GenerateAndBuildInTheListMakesTheObjectOnTheSystemiAndARebuildDeletesItFirst)
{
    ScriptedUi ui;
    JnWinGenList* pList = pkOpenGenList();
    ASSERT_NE(pList, nullptr);
    JnBoxEntry* pOrderEntry = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
    ASSERT_NE(pOrderEntry, nullptr);
    pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
    // The sample's physical file, a System i object; found again for each command, as the
    // list shows its entries anew after a run.
    auto Run = [&](int iCommand, const char* pszQuestion) {
        JnBoxEntry* pProduct = nullptr;
        for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
            if (std::strncmp(p->pszGetName(), "Product.Product (DDS)", 21) == 0) pProduct = p;
        ASSERT_NE(pProduct, nullptr);
        JnContainer<JnBoxEntry> one;
        one.AddToTail(pProduct);
        pList->rkGetTreeBox().SelectMulti(one);
        pList->rkGetTreeBox().SetCurrentSelected(pProduct);
        if (pszQuestion) ui.Message(pszQuestion, IDYES);
        ui.Message("object(s) will be submitted for remote compilation.", IDYES);
        MenuCommandEvt command(iCommand, 0);
        pList->Dispatch(command);
        EXPECT_EQ(ui.Pending(), 0);
    };
    const size_t nBefore = Jobs().size();
    Run(kCmdGenListGenerateAndBuild, "object(s) will be generated.");
    ASSERT_TRUE(fs::exists(Area("ORDSRC/QDDSSRC/PRODPF"))) << ::testing::PrintToString(HostTexts()) << s_pAgent->Log();
    std::vector<std::string> jobs = Jobs();
    ASSERT_EQ(jobs.size(), nBefore + 1);
    // It passes the host's check and its object, named by its implementation name, is made.
    std::vector<std::string> objects;
    for (size_t i = nBefore; i < jobs.size(); ++i) {
        std::string strObject = jobs[i].substr(7, 10);
        strObject.erase(strObject.find_last_not_of(' ') + 1);
        objects.push_back(strObject);
        EXPECT_EQ(Finished(jobs[i].substr(0, 6)), '0') << ReadFileBytes(Area("ORDLIB/" + strObject + ".lst"));
        EXPECT_TRUE(fs::exists(Area("ORDLIB/" + strObject + ".obj"))) << strObject;
    }
    // The job's text is the entry's, cut to leave room for the list member's identity tag.
    EXPECT_EQ(jobs[nBefore].substr(20, 24), "Table: Product.Product (") << jobs[nBefore];
    EXPECT_NE(jobs[nBefore].find(" (S8 S"), std::string::npos) << jobs[nBefore];
    EXPECT_EQ(jobs[nBefore].back(), ')') << jobs[nBefore];

    // The list's request of the table deletes its object before a rebuild.
    JnBuild* pEvent = pList->pkFindRequest(Find(pk_TYPE_Table, "Product (DDS)"));
    ASSERT_NE(pEvent, nullptr);
    EXPECT_TRUE(pEvent->fDeleteBeforeBuild());
    const size_t nLog = s_pAgent->Log().size();
    RyRemoteBuildRequest400 request(pList, {pEvent}, 1, 0);
    EXPECT_EQ(request.fDeleteObjects(), 1);
    EXPECT_NE(s_pAgent->Log().substr(nLog).find("object ORDLIB/" + objects[0] + " deleted"), std::string::npos)
        << s_pAgent->Log().substr(nLog);
    EXPECT_FALSE(fs::exists(Area("ORDLIB/" + objects[0] + ".obj")));
}

TEST_F(Host400BuildTest, AHostThatCameBackIsConnectedAnewAndOneThatStopsMidCallFailsThatEventOnly)
{
    auto pEvent = Event("AGAINPF", kProduct, "Again Product");
    ASSERT_NE(pEvent, nullptr);
    const int iPort = s_pAgent->Port();
    auto fBuild = [&]() { return pEvent->TransferSource() && pEvent->SubmitCompile(); };
    auto fSaid = [&](const std::vector<std::string>& texts, const std::string& strWords) {
        for (const std::string& str : texts)
            if (str.find(strWords) != std::string::npos) return true;
        return false;
    };
    // The agent restarted with the same certificate, and the agent closing a conversation
    // idle past its limit: the next build connects anew, asked nothing and with no Disconnect.
    const struct {
        const char* pszCase;
        std::vector<std::string> extra;
        int iIdleMs;
    } cases[] = {{"restarted", {}, 0}, {"idle limit", {"--idle-limit", "1"}, 2500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        ASSERT_TRUE(s_pAgent->Start(c.extra, "agent", iPort));
        ASSERT_TRUE(fBuild()) << ::testing::PrintToString(HostTexts()) << s_pAgent->Log();
        RyConversation* pConv = pkGetConversationManager(0)->pkGetConversation('A');
        ASSERT_TRUE(pConv->fConnected());
        // A link that is alive is kept: a build on it logs in no more (the idle limit of a
        // second could end it on a slow machine).
        if (!c.iIdleMs) {
            const size_t nLogins = Count(s_pAgent->Log(), "logged in (AS/400)");
            ASSERT_TRUE(fBuild());
            EXPECT_EQ(Count(s_pAgent->Log(), "logged in (AS/400)"), nLogins);
        }
        HostTexts();
        if (c.iIdleMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(c.iIdleMs));
        else
            ASSERT_TRUE(s_pAgent->Start({}, "agent", iPort));
        ASSERT_TRUE(fBuild()) << ::testing::PrintToString(HostTexts()) << s_pAgent->Log();
        EXPECT_EQ(HostTexts(), std::vector<std::string>{});
    }

    // The agent paused while a record is out: that call fails with the conversation's messages
    // and is not sent again; the conversation is no longer connected.
    SetDefault("Network information", "Wait Limit", 1);
    ASSERT_TRUE(s_pAgent->Start({}, "agent", iPort));
    Point();
    ASSERT_NE(Conversation(), nullptr);
    kill(s_pAgent->Pid(), SIGSTOP);
    EXPECT_FALSE(pEvent->TransferSource());
    kill(s_pAgent->Pid(), SIGCONT);
    const std::vector<std::string> texts = HostTexts();
    EXPECT_TRUE(fSaid(texts, "Failure on recv")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(fSaid(texts, "BLD1285|")) << ::testing::PrintToString(texts);
    EXPECT_FALSE(pkGetConversationManager(0)->pkGetConversation('A')->fConnected());
    // Stopped: the next event cannot connect and says so; started again, it connects anew.
    s_pAgent->Stop();
    EXPECT_FALSE(pEvent->TransferSource());
    EXPECT_TRUE(fSaid(HostTexts(), "Unable to connect on socket"));
    ASSERT_TRUE(s_pAgent->Start({}, "agent", iPort));
    EXPECT_TRUE(fBuild()) << ::testing::PrintToString(HostTexts()) << s_pAgent->Log();
    SetDefault("Network information", "Wait Limit", 5);
}

namespace {
// The user who takes a while to answer a question.
class SlowUi : public ScriptedUi {
public:
    int MessageBox(const char* pszText, const char* pszCaption, unsigned uFlags, Window* pParent) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        return ScriptedUi::MessageBox(pszText, pszCaption, uFlags, pParent);
    }
};
} // namespace

TEST_F(Host400BuildTest, ACertificateTrustedSlowlyIsUsedOnAFreshLinkTheAgentHasNotDropped)
{
    // The agent drops a link whose login has not come within a second.
    const int iPort = s_pAgent->Port();
    ASSERT_TRUE(s_pAgent->Start({"--login-limit", "1"}, "agent", iPort));
    Point();
    const std::string strKey = "localhost:" + std::to_string(iPort);
    SetDefault("Host Certificates", strKey.c_str(), "");
    {
        SlowUi ui;
        ui.Message("has not seen before", IDYES);
        EXPECT_NE(Conversation(), nullptr) << ::testing::PrintToString(HostTexts()) << s_pAgent->Log();
        EXPECT_EQ(ui.Pending(), 0);
    }
    char szKept[128] = "";
    GetDefault("Host Certificates", strKey.c_str(), "", szKept);
    EXPECT_EQ(std::string(szKept), RyHostLink::sFingerprintOfFile(s_pAgent->Dir().File("agent.pem")));
    auto pEvent = Event("SLOWPF", kProduct, "Slow Product");
    EXPECT_TRUE(pEvent->TransferSource()) << ::testing::PrintToString(HostTexts());
    ASSERT_TRUE(s_pAgent->Start({}, "agent", iPort));
}
