// Remote NT Job Status and the Java build server's job status against the host agent on
// loopback, whose job lists each test writes before the agent starts: the rows, the buttons
// of the selection, deletion, the two orders, the listings in a recording editor, and the
// results recorded on the list members the jobs' names tag.
#include "program/tests/sample_fixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryremotecfg.h"
#include "program/gen/rmtsys/ryrpcconv.h"
#include "program/genui/genlst.h"
#include "program/genui/ntjobsdlg.h"
#include "program/main/jnprogramapp.h"

#include "platform/ryguicore/ryevent.h"
#include "platform/ryhost/ryhostlink.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/remotejobs.h"
#include "resources/ids/ui/genlist.h"
#include "resources/ids/ui/remotejobs.h"
#include "testsupport/hostagent.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"
#include "winbase/error/errstore.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// A job of a server's list (the user is BUILDER).
struct ServerJob {
    int iId;
    // Codes used by these tests: 2 is active, 3 ended abnormally, 4 completed with errors, 5
    // successful, 7 completed with warnings.
    int iStatus;
    // Written MM/DD/YYYY, so its text order is not its time order.
    const char* pszDate;
    const char* pszTime;
    std::string strName;
    std::string strImplementation = "ORDHIST.sql";
    std::string strListing = "";
};

// Writes one line of eight tab-separated fields per job, such as BUILDER, 1, 5, 01/02/2026,
// 09:00:00, Order, ORDHIST.sql and an empty listing. Nothing is escaped, so a field must not hold
// a tab or line break. No jobs give "", for which Serve writes no file.
std::string JobLines(const std::vector<ServerJob>& jobs)
{
    std::string str;
    for (const ServerJob& job : jobs)
        str += "BUILDER\t" + std::to_string(job.iId) + "\t" + std::to_string(job.iStatus) + "\t" + job.pszDate + "\t" +
               job.pszTime + "\t" + job.strName + "\t" + job.strImplementation + "\t" + job.strListing + "\n";
    return str;
}

// Reads in binary so that line ends compare byte for byte. A file that cannot be opened gives "",
// the same as an empty one.
std::string ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

// One agent serves the whole suite, while the program is started anew for each test. A test first
// calls Serve to set the job lists and connect the systems, then Run to open a dialog, and
// afterwards looks at the agent's files, the error store or the model.
class ServerJobsTest : public SampleTest {
protected:
    static void SetUpTestSuite()
    {
        s_pAgent = new TestHostAgent;
        // A failure is kept in a flag, which SetUp asserts on, so each test reports it with the
        // agent's log.
        if (!s_pAgent->AddUser("builder", "Secret1") || !s_pAgent->Start()) s_fAgentFailed = 1;
        // Serve restarts the agent on this same port.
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
    // The agent starts again with these job lists ("" leaves a list's file out), and the
    // sample's NT and Java systems point at it.
    void Serve(const std::string& strNT, const std::string& strJava)
    {
        // Open conversations belong to the agent that is about to stop, so they are dropped first.
        ReleaseConversations();
        s_pAgent->Stop();
        for (const auto& [pszFile, pText] : {std::pair{".ntjobs", &strNT}, std::pair{".javajobs", &strJava}}) {
            const std::string strPath = s_pAgent->Root() + "/" + pszFile;
            // The agent's root outlives a single test, so a list left by an earlier one has to go
            // even when the new text is empty.
            fs::remove(strPath);
            if (!pText->empty()) std::ofstream(strPath, std::ios::binary) << *pText;
        }
        ASSERT_TRUE(s_pAgent->Start({}, "agent", s_iPort)) << s_pAgent->Log();
        ASSERT_NE(pkGetBuildOptions(), nullptr);
        // The fingerprint is filed under host and port, for example "localhost:50123", and is
        // taken from agent.pem only after the agent has started.
        SetDefault("Host Certificates", ("localhost:" + std::to_string(s_iPort)).c_str(),
                   RyHostLink::sFingerprintOfFile(s_pAgent->Dir().File("agent.pem")).c_str());
        const std::string strPort = std::to_string(s_iPort);
        RyWriteBuildKey("LOCALHOSTWINNT configuration", "Port Number", strPort.c_str());
        RyWriteBuildKey("LOCALHOSTJAVA configuration", "Port Number", strPort.c_str());
        // The same folder name is used by the listing test, which puts its Java listing in
        // BUILDER/javasrc under the agent's root.
        RyWriteBuildKey("LOCALHOSTJAVA build", "srvsrcdir", "javasrc");
        for (const char* pszPlatform : {"WINNT", "JAVA"}) {
            // The system is added only if it is not there yet, so Serve can be called when the
            // model or an earlier call already has it.
            if (!pkGetConversationManager(0)->pkFindConversation("LOCALHOST", pszPlatform))
                pkGetConversationManager(0)->pkAddSystem("LOCALHOST", pszPlatform, 1);
            pkGetConversationManager(0)->SetActiveSystem("LOCALHOST", pszPlatform);
            // The conversation is picked by one letter: "WINNT" starts with W and gives 'N',
            // "JAVA" gives 'J'.
            RyConversation* pConv = pkGetConversationManager(0)->pkGetConversation(*pszPlatform == 'W' ? 'N' : 'J');
            ASSERT_NE(pConv, nullptr);
            pConv->pkGetRemoteInfo()->SetUser("BUILDER", 0);
            pConv->pkGetRemoteInfo()->SetPassword("Secret1", 0);
        }
    }
    // Runs the list's command for the dialog; the step acts on it.
    void Run(int iCommand, std::function<void(RyDialogDriver&, JnWinServerJobsDlg&)> fnStep, ScriptedUi& ui)
    {
        JnWinGenList* pList = OpenGenListByCommand(m_pApp->pkMainFrame);
        ASSERT_NE(pList, nullptr);
        int fRan = 0;
        ui.Dialog(kDlgRemoteNTJobStatus, [&](RyDialogDriver& d) {
            fRan = 1;
            fnStep(d, *static_cast<JnWinServerJobsDlg*>(d.Dialog()));
            // A failed assertion in the step returns from the step only; the dialog is still
            // closed here, so the command can finish. A step that ended the dialog itself is left
            // alone.
            if (!d.isEnded()) d.Press(1072);
        });
        pList->MenuCommand(*std::make_unique<MenuCommandEvt>(iCommand, 0));
        EXPECT_TRUE(fRan) << "the dialog did not run";
    }
    // For steps that script nothing but the dialog. A step that also expects a process must share
    // its ScriptedUi through the other overload.
    void Run(int iCommand, std::function<void(RyDialogDriver&, JnWinServerJobsDlg&)> fnStep)
    {
        ScriptedUi ui;
        Run(iCommand, std::move(fnStep), ui);
    }
    // The field of the grid's row: 0 name, 1 implementation, 2 status, 3 date and time.
    static std::string Cell(JnWinServerJobsDlg& dialog, int iRow, int iField)
    {
        // Byte offsets into the grid record: after 4 leading bytes come 102 for the name, 50 for
        // the implementation and 25 for the status, so the fields start at 4, 106, 156 and 181. A
        // change of the record's layout has to be followed here.
        static const int aiAt[] = {4, 4 + 102, 4 + 102 + 50, 4 + 102 + 50 + 25};
        unsigned char record[kJnGridMaxRecord] = {};
        // A missing row gives "?", which cannot be mistaken for an empty cell.
        if (!dialog.Grid().GetRecord(record, iRow)) return "?";
        std::string str(reinterpret_cast<const char*>(record + aiAt[iField]));
        while (!str.empty() && str.back() == ' ') str.pop_back();
        return str;
    }
    static void Select(JnWinServerJobsDlg& dialog, const std::vector<int>& rows)
    {
        QTableView* pView = dialog.Grid().Grid()->View();
        pView->clearSelection();
        for (int i : rows)
            pView->selectionModel()->select(pView->model()->index(i, 1),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Returns only the messages added since the previous call. The whole store is read again and
    // the first m_nSeen ids are skipped: with 3 seen before and 5 now, the last 2 come back.
    std::vector<int> Logged()
    {
        std::vector<int> ids;
        RyErrStore* pStore = m_pApp->pkErrStore;
        // Each message handed out is deleted here; the end marker is a sentinel, not a message,
        // and must not be.
        for (RyErrMessage* p = pStore->GetFirst(); p && p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            ids.push_back(p->iGetMsgNum());
            delete p;
        }
        pStore->EndIO();
        // The minimum keeps the start inside the vector if the store has become shorter; the
        // result is then empty.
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
    // Builds the tag that ties a job's name to a list member: type id, object surrogate and list
    // surrogate. Minus signs become underscores, so type 12, object -5 and list 7 give "(S12 S_5
    // S7)".
    static std::string Tag(JnObj* pObj, JnObj* pList)
    {
        std::string str = "(S" + std::to_string(pObj->pkGetObjType()->iGetId()) + " S" +
                          std::to_string(pObj->surGetSurrogate()) + " S" + std::to_string(pList->surGetSurrogate()) +
                          ")";
        std::replace(str.begin(), str.end(), '-', '_');
        return str;
    }
    // The status hangs on the triple that joins list and member, not on the member itself, hence
    // the two nested walks. Several statuses are joined by commas, so comparing with a single name
    // also proves that there is no second one.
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
    // The ids of the jobs the agent keeps for the server ("ntjobs" or "javajobs").
    static std::vector<std::string> Kept(const char* pszFile)
    {
        std::vector<std::string> ids;
        std::istringstream lines(ReadAll(s_pAgent->Root() + "/." + pszFile));
        for (std::string str; std::getline(lines, str);) {
            const size_t nTab = str.find('\t');
            // Cuts out the second field: in "BUILDER", tab, "2", tab the tabs are at 7 and 9, so
            // one character is taken from position 8.
            ids.push_back(str.substr(nTab + 1, str.find('\t', nTab + 1) - nTab - 1));
        }
        return ids;
    }

    static inline TestHostAgent* s_pAgent = nullptr;
    static inline int s_fAgentFailed = 0;
    static inline int s_iPort = 0;
    std::unique_ptr<JnProgramApp> m_pApp;
    size_t m_nSeen = 0;
};

constexpr int kNTJobs = 33290;
constexpr int kJavaJobs = kCmdShowJavaJobs;
} // namespace

TEST_F(ServerJobsTest, AnUnreadableNtListAndAJavaListEndedAtOnceShowEmptyGrids)
{
    // The NT server cannot read its list: it answers a negative count.
    Serve("not a job line\n", "");
    // The result is dropped on purpose: the call moves the mark past messages logged so far, so
    // the next call sees those of the dialog only.
    Logged();
    Run(kNTJobs, [&](RyDialogDriver& d, JnWinServerJobsDlg& dialog) {
        EXPECT_EQ(d.Caption(), RyString("Remote NT Job Status"));
        EXPECT_EQ(dialog.Grid().GetCount(), 0);
        // The button offers the other order, so this text means the grid starts in date order.
        EXPECT_EQ(d.Text(2186), RyString("&Sort by Name"));
        EXPECT_TRUE(d.isChecked(1925));
    });
    std::vector<int> ids = Logged();
    // Exactly one message: the failure must be reported, and not repeated.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgServerJobsNotRetrieved), 1);
    // No Java jobs: the first "Status" answer carries 99.
    Run(kJavaJobs, [&](RyDialogDriver& d, JnWinServerJobsDlg& dialog) {
        EXPECT_EQ(d.Caption(), RyString("Remote Java Build Status for LOCALHOST"));
        EXPECT_EQ(dialog.Grid().GetCount(), 0);
    });
    ids = Logged();
    // An empty list is no error, unlike the unreadable one above.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgServerJobsNotRetrieved), 0);
}

TEST_F(ServerJobsTest, NtRowsButtonsOrdersAndDeletion)
{
    // In date order the rows are jobs 3, 1 and 2, and the row numbers below rely on that. Sorted
    // as plain text, "12/31/2025" would wrongly count as the newest.
    Serve(JobLines({{1, 5, "01/02/2026", "09:00:00", "Order"},
                    {2, 2, "12/31/2025", "23:00:00", "Running", "RUN.sql"},
                    {3, 3, "01/02/2026", "10:00:00", "Broken", "BROKEN.sql"}}),
          "");
    Run(kNTJobs, [&](RyDialogDriver& d, JnWinServerJobsDlg& dialog) {
        ASSERT_EQ(dialog.Grid().GetCount(), 3);
        // Newest first: 2 January (MM/DD) is later than 31 December.
        EXPECT_EQ(Cell(dialog, 0, 0), "Broken");
        EXPECT_EQ(Cell(dialog, 0, 1), "BROKEN.sql");
        EXPECT_EQ(Cell(dialog, 0, 2), "Ended abnormally");
        EXPECT_EQ(Cell(dialog, 0, 3), "01/02/2026  10:00:00");
        EXPECT_EQ(Cell(dialog, 2, 0), "Running");
        EXPECT_TRUE(fGrabFromTop(*d.Dialog(), "nt-job-status.png"));
        // An active job cannot be deleted; a successful one has no listing to view.
        struct Case {
            int iRow, fDelete, fView;
        };
        // Row 2 is the active job, row 1 the successful one and row 0 the one that ended
        // abnormally.
        for (const Case& c : {Case{2, 0, 1}, Case{1, 1, 0}, Case{0, 1, 1}}) {
            Select(dialog, {c.iRow});
            EXPECT_EQ(d.isEnabled(1712), c.fDelete) << c.iRow;
            EXPECT_EQ(d.isEnabled(2213), c.fView) << c.iRow;
        }
        d.Press(2186);
        EXPECT_EQ(d.Text(2186), RyString("&Sort by Date/Time"));
        EXPECT_EQ(Cell(dialog, 0, 0), "Broken");
        EXPECT_EQ(Cell(dialog, 1, 0), "Order");
        // The second press brings back date order, which the row numbers of the deletion below
        // need.
        d.Press(2186);
        EXPECT_EQ(d.Text(2186), RyString("&Sort by Name"));
        // Delete of the ended job and the running one: the server keeps the running one.
        Select(dialog, {0, 2});
        d.Press(1712);
        EXPECT_EQ(dialog.Grid().GetCount(), 2);
        // Unticked so that closing leaves the successful job 1 on the server for the second run.
        d.Check(1925, 0);
    });
    // The fallback is 1, so 0 can only come from a setting the dialog stored.
    EXPECT_EQ(GetDefault("Build", "DeleteJobs", 1), 0);
    // Job 3 is gone; job 2 was selected too but is still active, and job 1 was not selected.
    EXPECT_EQ(Kept("ntjobs"), (std::vector<std::string>{"1", "2"}));
    // Close with "Delete successful jobs" deletes the successful one.
    Run(kNTJobs, [&](RyDialogDriver& d, JnWinServerJobsDlg&) { d.Check(1925, 1); });
    EXPECT_EQ(Kept("ntjobs"), std::vector<std::string>{"2"});
}

TEST_F(ServerJobsTest, JavaRowsAndDeletion)
{
    Serve("", JobLines({{1, 5, "01/02/2026", "09:00:00", "Order", "Order.java"},
                        {2, 4, "01/03/2026", "09:00:00", "Customer", "Customer.java"}}));
    Run(kJavaJobs, [&](RyDialogDriver& d, JnWinServerJobsDlg& dialog) {
        ASSERT_EQ(dialog.Grid().GetCount(), 2);
        EXPECT_EQ(Cell(dialog, 0, 0), "Customer");
        EXPECT_EQ(Cell(dialog, 0, 2), "Completed with errors");
        Select(dialog, {0});
        d.Press(1712);
        EXPECT_EQ(dialog.Grid().GetCount(), 1);
        EXPECT_EQ(Cell(dialog, 0, 0), "Order");
        // After Customer is deleted by the button, Order with status 5 is the last job; the tick
        // removes it on close and the list ends empty.
        d.Check(1925, 1);
    });
    EXPECT_EQ(Kept("javajobs"), std::vector<std::string>{});
}

TEST_F(ServerJobsTest, EndedAbnormallyMarksFailedBuildForNtAndNothingForJava)
{
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pTable = Find(pk_TYPE_Table, "Order (ODBC)");
    JnObj* pOther = Find(pk_TYPE_Table, "Product (DDS)");
    ASSERT_NE(pList, nullptr);
    ASSERT_NE(pTable, nullptr);
    ASSERT_NE(pOther, nullptr);
    const std::string strTable = "Order " + Tag(pTable, pList);
    const std::string strOther = "Product " + Tag(pOther, pList);
    // Closing either dialog is not to delete successful jobs, so the test is about the recorded
    // results alone.
    SetDefault("Build", "DeleteJobs", "0");
    JnAppLocalMdl()->SetUpdateFromGenAndBuild(true);
    // The table's job is in both lists with different outcomes, 3 for NT and 7 for Java, so the
    // order of the two runs decides what is left on the member.
    Serve(JobLines({{1, 3, "01/02/2026", "09:00:00", strTable}}),
          JobLines({{1, 3, "01/02/2026", "09:00:00", strOther}, {2, 7, "01/01/2026", "09:00:00", strTable}}));
    Run(kJavaJobs, [&](RyDialogDriver&, JnWinServerJobsDlg& dialog) { EXPECT_EQ(dialog.Grid().GetCount(), 2); });
    EXPECT_EQ(Status(pList, pOther), "") << "a Java job that ended abnormally records nothing";
    EXPECT_EQ(Status(pList, pTable), "Built") << "completed with warnings is built";
    Run(kNTJobs, [&](RyDialogDriver&, JnWinServerJobsDlg& dialog) { EXPECT_EQ(dialog.Grid().GetCount(), 1); });
    // The later NT result replaces the Java one; had both been kept, the text would be
    // "Built,Failed_build".
    EXPECT_EQ(Status(pList, pTable), "Failed_build");
}

TEST_F(ServerJobsTest, ListingsOpenInTheEditorAsOneArgumentFromThePrivateFolder)
{
    // The blank in the name checks that the path reaches the server whole. The NT job names its
    // listing in its last field, while the Java job leaves that field empty.
    const std::string strNTListing = s_pAgent->Dir().File("nt listing.lst");
    std::ofstream(strNTListing, std::ios::binary) << "NT listing\n";
    // The Java listing of "../../Escape.java" is "Escape.lst" of the server's "srvsrcdir",
    // longer than one part of the retrieval.
    const std::string strJavaText = std::string(4500, 'j') + "\n";
    // The folder must exist first, since opening an output stream creates no directories.
    fs::create_directories(s_pAgent->Root() + "/BUILDER/javasrc");
    std::ofstream(s_pAgent->Root() + "/BUILDER/javasrc/Escape.lst", std::ios::binary) << strJavaText;
    // Both implementation names climb out of their folder, one with backslashes and one with
    // slashes; the local listing may take only the last part, ORDHIST or Escape.
    Serve(JobLines({{1, 4, "01/02/2026", "09:00:00", "Order", "..\\..\\ORDHIST.sql", strNTListing}}),
          JobLines({{1, 4, "01/02/2026", "09:00:00", "Escape", "../../Escape.java"}}));
    SetDefault("Build", "Source Editor", "myeditor");
    ScriptedUi ui;
    std::string strOpened;
    Run(
        kNTJobs,
        [&](RyDialogDriver& d, JnWinServerJobsDlg& dialog) {
            Select(dialog, {0});
            // The process has to be expected before the press that starts it.
            ui.Process("myeditor");
            d.Press(2213);
            ASSERT_EQ(ui.processArguments.size(), 1u);
            // One argument means the path was passed whole and not split into several.
            ASSERT_EQ(ui.processArguments[0].size(), 1u);
            strOpened = ui.processArguments[0][0];
        },
        ui);
    EXPECT_EQ(fs::path(strOpened).filename(), "ORDHIST.lst");
    // Shows that the "..\\..\\" of the job did not lead the file out of the listing folder.
    EXPECT_EQ(fs::path(strOpened).parent_path(), fs::path(sListingFolder()));
    EXPECT_EQ(ReadAll(strOpened), "NT listing\n");
    // A fresh ScriptedUi has no recorded processes, so the count of 1 below is the Java editor
    // alone.
    ScriptedUi javaUi;
    Run(
        kJavaJobs,
        [&](RyDialogDriver& d, JnWinServerJobsDlg& dialog) {
            Select(dialog, {0});
            javaUi.Process("myeditor");
            // A double click on the row opens the listing just as the button did for NT.
            dialog.GridDoubleClick();
            ASSERT_EQ(javaUi.processArguments.size(), 1u);
            strOpened = javaUi.processArguments[0].at(0);
            // Read while the dialog is open, because the file is expected to be gone once it has
            // closed.
            EXPECT_EQ(ReadAll(strOpened), strJavaText);
            d.Check(1925, 0);
        },
        javaUi);
    EXPECT_EQ(strOpened, sListingFolder() + "/Escape.lst");
    EXPECT_FALSE(fs::exists(strOpened)) << "the selected job's listing goes with the dialog";
    EXPECT_FALSE(fs::exists(s_pAgent->Root() + "/../Escape.lst"));
}

TEST(ServerJobEntryTest, RecordFieldsListingNamesAndOrders)
{
    TestApplication app; // the status texts are the resource library's
    // The record is 243 bytes, zero filled: job id at 31, status at 68, date at 71, time at 82, a
    // name of 101 bytes at 91 and an implementation of 51 bytes at 192. The untouched zeros at 81
    // and 90 end the date and the time.
    std::string str(243, '\0');
    str.replace(31, 4, "J-17");
    str.replace(68, 1, "7");
    str.replace(71, 10, "12/31/2025");
    str.replace(82, 8, "23:59:59");
    // Fills the name up to the very byte before the implementation. Reading on to the next zero
    // would append "Order.java".
    str.replace(91, 101, std::string(101, 'n'));
    str.replace(192, 10, "Order.java");
    const RyServerJobEntry job(str);
    EXPECT_EQ(job.sJobId(), "J-17");
    EXPECT_EQ(job.iGetStatus(), 7);
    EXPECT_EQ(job.sName(), std::string(101, 'n')) << "a name without its zero byte ends at its field";
    EXPECT_EQ(job.sSubmitted(), "12/31/2025  23:59:59");
    // Putting the year first makes plain text comparison chronological: "2025/12/31" sorts before
    // "2026/01/02".
    EXPECT_EQ(sServerSubmittedKey(job.sSubmitted()), "2025/12/31  23:59:59");
    EXPECT_STREQ(RyServerJobEntry::pszGetStatusText(job.iGetStatus()), "Completed with warnings");
    // An unknown code gives an empty text, not a null pointer, which this comparison would reject.
    EXPECT_STREQ(RyServerJobEntry::pszGetStatusText(8), "");
    // The row starts with the name, so its first tab comes right after the 101 characters.
    EXPECT_EQ(job.sGetRow().find('\t'), 101u);
    struct Case {
        const char* pszImplementation;
        const char* pszListing;
    };
    // The name is cut after the last slash of either kind and then at the first dot: "a\\b\\c.d.e"
    // becomes "c.d.e", then "c", then "c.lst". Where nothing is left, as for ".." or "/", the
    // result is empty and not ".lst".
    for (const Case& c : {Case{"Order.java", "Order.lst"}, Case{"../../x", "x.lst"}, Case{"a\\b\\c.d.e", "c.lst"},
                          Case{"..", ""}, Case{"", ""}, Case{"/", ""}}) {
        std::string strJob = str;
        // The field is cleared first, or a shorter name would keep the old tail: "../../x" written
        // over "Order.java" would read "../../xava".
        strJob.replace(192, 51, std::string(51, '\0'));
        strJob.replace(192, std::strlen(c.pszImplementation), c.pszImplementation);
        EXPECT_EQ(RyServerJobEntry(strJob).sListingName(), c.pszListing) << c.pszImplementation;
    }
    // A record too short to hold a status gives -1, which is none of the status codes used here.
    EXPECT_EQ(RyServerJobEntry("").iGetStatus(), -1);
}
