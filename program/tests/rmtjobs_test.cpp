// Remote Job Status against the host agent on loopback, whose job list each test writes before
// the agent starts: the rows and their texts, the actions a status allows, the deletions, the
// two orders, and finished jobs' results recorded on the list members they name.
#include "program/tests/sample_fixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/rmtsys/ryas400conv.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/genui/genlst.h"
#include "program/genui/rmtjbdlg.h"
#include "program/main/jnprogramapp.h"

#include "platform/ryhost/ryhostlink.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/ui/remotejobs.h"
#include "testsupport/hostagent.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "platform/ryguicore/ryevent.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <cstring>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A job of the agent's list: number, status, date, time, text (the user is BUILDER).
struct HostJob {
    int iNumber;
    int iStatus;
    const char* pszDate;
    const char* pszTime;
    std::string strText;
    const char* pszName = "PRODPF";
};

class RemoteJobsTest : public SampleTest {
protected:
    static void SetUpTestSuite()
    {
        s_pAgent = new TestHostAgent;
        if (!s_pAgent->AddUser("builder", "Secret1") || !s_pAgent->Start()) s_fAgentFailed = 1;
        s_iPort = s_pAgent->Port();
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
    }
    void TearDown() override
    {
        ReleaseConversations();
        m_pApp->ExitInstance();
    }
    // The agent starts again with these jobs of the open model, and the sample's System i
    // points at it.
    void Serve(const std::vector<HostJob>& jobs)
    {
        ReleaseConversations();
        s_pAgent->Stop();
        JnLocalMdl* pMdl = JnAppLocalMdl();
        std::string strModel;
        for (const int i : {pMdl->iGetGrpMdlId(), pMdl->iGetCurrentVersion(), pMdl->iGetCurrentLevel(),
                            pMdl->iGetCurrentFlavor(), pMdl->iGetCurrentLanguage()})
            strModel += (strModel.empty() ? "" : " ") + std::to_string(i);
        std::string strList = "last\t100\n";
        for (const HostJob& job : jobs)
            strList += std::to_string(job.iNumber) + "\tBUILDER\t" + job.pszName + "\t" + std::to_string(job.iStatus) +
                       "\t" + job.pszDate + "\t" + job.pszTime + "\t" + job.strText + "\t" + strModel +
                       "\tORDSRC\tQDDSSRC\t" + job.pszName + "\tDDS\t" + job.pszName + "\tORDLIB\n";
        std::ofstream(s_pAgent->Root() + "/.jobs", std::ios::binary) << strList;
        ASSERT_TRUE(s_pAgent->Start({}, "agent", s_iPort)) << s_pAgent->Log();
        ASSERT_NE(pkGetBuildOptions(), nullptr);
        SetDefault("Host Certificates", ("localhost:" + std::to_string(s_iPort)).c_str(),
                   RyHostLink::sFingerprintOfFile(s_pAgent->Dir().File("agent.pem")).c_str());
        pkGetConversationManager(0)->SetActiveSystem("LOCALHOST", "AS400");
        RyConversation* pConv = pkGetConversationManager(0)->pkGetConversation('A');
        ASSERT_NE(pConv, nullptr);
        auto* pInfo = static_cast<RyRemoteAS400Info*>(pConv->pkGetRemoteInfo());
        pInfo->SetPortNumber(s_iPort);
        pInfo->SetUser("BUILDER", 0);
        pInfo->SetPassword("Secret1", 0);
    }
    // The jobs the host lists now: "number status" each, in the host's order.
    std::vector<std::string> HostList()
    {
        std::vector<std::string> out;
        RyConversation* pConv = pkGetConversationManager(0)->pkConnect('A');
        if (!pConv) return out;
        RyRemoteJobList jobs;
        CollectRemoteJobs(*pConv, jobs);
        for (const auto& p : jobs) out.push_back(p->sNumber() + " " + std::to_string(p->iGetStatus()));
        return out;
    }
    // Runs the dialog over no window; the step acts on it.
    void Run(std::function<void(RyDialogDriver&, JnWinRmtJobsDlg&)> fnStep)
    {
        ScriptedUi ui;
        ui.Dialog(kDlgRemoteJobStatus, [&](RyDialogDriver& d) {
            fnStep(d, *static_cast<JnWinRmtJobsDlg*>(d.Dialog()));
            if (!d.isEnded()) d.Press(1072);
        });
        RyConversation* pConv = pkGetConversationManager(0)->pkConnect('A');
        ASSERT_NE(pConv, nullptr);
        JnWinRmtJobsDlg dialog(nullptr, pConv, pkGetBuildOptions());
    }
    // The field of the grid's row: 0 name, 1 job id, 2 status, 3 submitted, 4 system.
    static std::string Cell(JnWinRmtJobsDlg& dialog, int iRow, int iField)
    {
        static const int aiAt[] = {4, 4 + 129, 4 + 129 + 37, 4 + 129 + 37 + 25, 4 + 129 + 37 + 25 + 30};
        unsigned char record[kJnGridMaxRecord] = {};
        if (!dialog.Grid().GetRecord(record, iRow)) return "?";
        std::string str(reinterpret_cast<const char*>(record + aiAt[iField]));
        while (!str.empty() && str.back() == ' ') str.pop_back();
        return str;
    }
    static void Select(JnWinRmtJobsDlg& dialog, const std::vector<int>& rows)
    {
        QTableView* pView = dialog.Grid().Grid()->View();
        pView->clearSelection();
        for (int i : rows)
            pView->selectionModel()->select(pView->model()->index(i, 1),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The numbers of the messages logged since the last call.
    std::vector<int> Logged()
    {
        std::vector<int> ids;
        RyErrStore* pStore = m_pApp->pkErrStore;
        for (RyErrMessage* p = pStore->GetFirst(); p && p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            ids.push_back(p->iGetMsgNum());
            delete p;
        }
        pStore->EndIO();
        std::vector<int> fresh(ids.begin() + static_cast<long>(std::min(m_nSeen, ids.size())), ids.end());
        m_nSeen = ids.size();
        return fresh;
    }
    static JnObj* Find(JnObjType* pType, const char* pszName)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
    // The tag a build event gives the object's job on the list.
    static std::string Tag(JnObj* pObj, JnObj* pList)
    {
        std::string str = "(S" + std::to_string(pObj->pkGetObjType()->iGetId()) + " S" +
                          std::to_string(pObj->surGetSurrogate()) + " S" + std::to_string(pList->surGetSurrogate()) +
                          ")";
        for (char& c : str)
            if (c == '-') c = '_';
        return str;
    }
    static std::string Status(JnObj* pList, JnObj* pMember)
    {
        std::string strOut;
        for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext())
            if (p->fIsStored() && p->pobjGetTarget() == pMember)
                for (JnTriple* q = p->pkGetTriples(); q; q = q->pkNext())
                    if (q->fIsStored() && q->pkGetVerb() == pk_VERB_TrpStatusSys && q->pobjGetTarget())
                        strOut += (strOut.empty() ? "" : ",") + std::string(q->pobjGetTarget()->pszGetName());
        return strOut;
    }

    static inline TestHostAgent* s_pAgent = nullptr;
    static inline int s_fAgentFailed = 0;
    static inline int s_iPort = 0;
    std::unique_ptr<JnProgramApp> m_pApp;
    size_t m_nSeen = 0;
};
} // namespace

TEST_F(RemoteJobsTest, NoJobsLeaveTheGridEmptyWithTheActionsDisabled)
{
    Serve({});
    // The list's "System i build..." connects the System i and runs the dialog.
    JnWinGenList* pList = OpenGenListByCommand(m_pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    ScriptedUi ui;
    ui.Dialog(kDlgRemoteJobStatus, [&](RyDialogDriver& d) {
        auto& dialog = *static_cast<JnWinRmtJobsDlg*>(d.Dialog());
        EXPECT_EQ(d.Caption(), RyString("Remote Job Status"));
        EXPECT_EQ(dialog.Grid().GetCount(), 0);
        for (int i : {1711, 1712, 1713}) EXPECT_FALSE(d.isEnabled(i)) << i;
        EXPECT_EQ(d.Text(1767), RyString("&Sort by Name"));
        EXPECT_TRUE(d.isChecked(1925));
        d.Press(1072);
    });
    pList->MenuCommand(*std::make_unique<MenuCommandEvt>(33114, 0));
}

TEST_F(RemoteJobsTest, RowsShowTheJobsAndTheActionsSendOnlyWhatTheStatusAllows)
{
    Serve({{1, 0, "03/02/2026", "101500", "Product (DDS)"},
           {2, 5, "03/02/2026", "101600", "Held Product"},
           {3, 2, "03/02/2026", "101700", "Unfinished", "LONGNAMEPF"}});
    Logged();
    Run([&](RyDialogDriver& d, JnWinRmtJobsDlg& dialog) {
        ASSERT_EQ(dialog.Grid().GetCount(), 3);
        for (int i : {1711, 1712, 1713}) EXPECT_TRUE(d.isEnabled(i)) << i;
        // By job, descending; the padded user shows to its first blank.
        EXPECT_EQ(Cell(dialog, 0, 1), "000003/BUILDER/LONGNAMEPF");
        EXPECT_EQ(Cell(dialog, 2, 1), "000001/BUILDER/PRODPF");
        EXPECT_EQ(Cell(dialog, 2, 0), "Product (DDS)");
        EXPECT_EQ(Cell(dialog, 2, 3), "03/02/2026 10:15:00");
        EXPECT_EQ(Cell(dialog, 2, 4), "LOCALHOST");
        // Status 2 was asked again with action 6: the host answers it is still not completed.
        EXPECT_EQ(Cell(dialog, 0, 2), "Job not completed");
        EXPECT_EQ(Cell(dialog, 1, 2), "Held on job queue");
        EXPECT_EQ(Cell(dialog, 2, 2), "Job succeeded");

        // Hold on a finished job sends nothing: the host, refusing it, would have said so.
        Select(dialog, {2});
        d.Check(1711);
        EXPECT_FALSE(d.isChecked(1711));
        EXPECT_EQ(Cell(dialog, 2, 2), "Job succeeded");
        EXPECT_EQ(Logged(), std::vector<int>{});
        // Release on the held job sends 8: it leaves the hold.
        Select(dialog, {1});
        d.Check(1713);
        EXPECT_NE(Cell(dialog, 1, 2), "Held on job queue");
        EXPECT_EQ(Logged(), std::vector<int>{});
        // Sort by name: ascending texts, and the button offers the other order.
        d.Press(1767);
        EXPECT_EQ(d.Text(1767), RyString("&Sort by Job"));
        EXPECT_EQ(Cell(dialog, 0, 0), "Held Product");
        EXPECT_EQ(Cell(dialog, 2, 0), "Unfinished");
        d.Press(1767);
        EXPECT_EQ(d.Text(1767), RyString("&Sort by Name"));
        EXPECT_EQ(Cell(dialog, 0, 1), "000003/BUILDER/LONGNAMEPF");
        // Delete removes the selected job.
        Select(dialog, {0});
        d.Press(IDOK);
        EXPECT_EQ(dialog.Grid().GetCount(), 2);
        d.Check(1925, 0);
        d.Press(1072);
    });
    EXPECT_EQ(GetDefault("Build", "DeleteJobs", 1), 0);
    const std::vector<std::string> left = HostList();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], "000001 0") << "Close without the check box deletes nothing";
}

TEST_F(RemoteJobsTest, CloseWithDeleteSuccessfulJobsDeletesEveryStatusZeroJob)
{
    Serve({{1, 0, "03/02/2026", "101500", "First"},
           {2, 1, "03/02/2026", "101600", "Failed"},
           {3, 0, "03/02/2026", "101700", "Second"}});
    Run([&](RyDialogDriver& d, JnWinRmtJobsDlg& dialog) {
        ASSERT_EQ(dialog.Grid().GetCount(), 3);
        Select(dialog, {1});
        EXPECT_TRUE(d.isChecked(1925));
        d.Press(1072);
    });
    EXPECT_EQ(HostList(), std::vector<std::string>{"000002 1"});
}

TEST_F(RemoteJobsTest, FinishedJobsMarkTheirListMembersNewestLast)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pTable = Find(pk_TYPE_Table, "Product (DDS)");
    JnObj* pFunction = Find(pk_TYPE_Function, "Edit Order");
    ASSERT_NE(pList, nullptr);
    ASSERT_NE(pTable, nullptr);
    ASSERT_NE(pFunction, nullptr);
    const std::string strTable = "Product " + Tag(pTable, pList);
    // The failed job is the older by its date (2 January against 1 February), though its number
    // is the later and its date the greater text.
    Serve({{1, 0, "01/02/2026", "090000", strTable},
           {2, 1, "02/01/2026", "230000", strTable},
           {3, 1, "03/02/2026", "100000", "Edit " + Tag(pFunction, pList)},
           {4, 0, "03/02/2026", "100000", "Gone (S12 S999999 S" + std::to_string(pList->surGetSurrogate()) + ")"},
           {5, 0, "03/02/2026", "100000", "Not a tag (Sx S1 S2)"}});
    pMdl->SetUpdateFromGenAndBuild(false);
    // Closed keeping the successful jobs (the check box's state stays in the profile).
    Run([&](RyDialogDriver& d, JnWinRmtJobsDlg& dialog) {
        EXPECT_EQ(dialog.Grid().GetCount(), 5);
        d.Check(1925, 0);
    });
    EXPECT_EQ(Status(pList, pTable), "") << "without update from generate and build nothing is recorded";

    pMdl->SetUpdateFromGenAndBuild(true);
    Logged();
    Run([&](RyDialogDriver& d, JnWinRmtJobsDlg&) { EXPECT_FALSE(d.isChecked(1925)); });
    EXPECT_EQ(Status(pList, pTable), "Built");
    EXPECT_EQ(Status(pList, pFunction), "Failed_build");
    EXPECT_EQ(Logged(), std::vector<int>{}) << "a tag naming no object is skipped silently";
    // A second refresh changes nothing; a newer failure takes the place of "Built".
    Run([&](RyDialogDriver&, JnWinRmtJobsDlg&) {});
    EXPECT_EQ(Status(pList, pTable), "Built");
    Serve({{1, 0, "01/02/2026", "090000", strTable}, {6, 1, "01/02/2026", "090001", strTable}});
    Run([&](RyDialogDriver&, JnWinRmtJobsDlg&) {});
    EXPECT_EQ(Status(pList, pTable), "Failed_build");
}

TEST(RemoteJobEntryTest, FieldsTextsAndOrders)
{
    std::string str(124, ' ');
    str.replace(0, 2, "0 ");
    str.replace(1, 10, "QPGMR     ");
    str.replace(41, 6, "004711");
    str.replace(47, 10, "ORDERS    ");
    str[57] = '4';
    str.replace(58, 10, "31/12/2025");
    str.replace(68, 6, "235959");
    str.replace(74, 10, "Order file");
    const RyRemoteJobEntry job(str);
    EXPECT_EQ(job.sGetJobId(), "004711/QPGMR/ORDERS");
    EXPECT_EQ(job.sGetSubmitted(), "31/12/2025 23:59:59");
    EXPECT_EQ(sSubmittedKey(job.sGetSubmitted()), "2025/12/31 23:59:59");
    EXPECT_EQ(job.iGetStatus(), 4);
    // The actions each status allows.
    struct Case {
        char cStatus;
        int fHold, fRelease, fEnd;
    };
    for (const Case& c : {Case{'0', 0, 0, 0}, Case{'1', 0, 0, 0}, Case{'2', 0, 1, 0}, Case{'3', 1, 1, 1},
                          Case{'4', 1, 0, 1}, Case{'5', 0, 1, 1}, Case{'9', 0, 0, 0}}) {
        std::string strJob = str;
        strJob[57] = c.cStatus;
        const RyRemoteJobEntry entry(strJob);
        EXPECT_EQ(entry.fAllows(RyRemoteJobEntry::kHold), c.fHold) << c.cStatus;
        EXPECT_EQ(entry.fAllows(RyRemoteJobEntry::kRelease), c.fRelease) << c.cStatus;
        EXPECT_EQ(entry.fAllows(RyRemoteJobEntry::kEnd), c.fEnd) << c.cStatus;
    }
    // A 300-character text is cut to its field; the row to its columns.
    const RyRemoteJobEntry cut(str.substr(0, 74) + std::string(300, 'x'));
    EXPECT_EQ(cut.sText(), std::string(50, 'x'));
    EXPECT_EQ(cut.sGetRow("SYS").find('\t'), 128u);
    // A short answer is padded; an unknown status has no text.
    const RyRemoteJobEntry shortJob("0 ");
    EXPECT_EQ(shortJob.iGetStatus(), -1);
    EXPECT_STREQ(RyRemoteJobEntry::pszGetStatusText(shortJob.iGetStatus()), "");
}
