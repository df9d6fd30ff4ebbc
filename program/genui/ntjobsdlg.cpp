// Remote NT Job Status and the Java build server's job status: the servers' job lists, their
// deletion, orders and listings, and the finished jobs' results recorded in the model.
#include "program/genui/ntjobsdlg.h"

#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryremotecfg.h"
#include "program/gen/rmtsys/ryrpcall.h"
#include "program/gen/rmtsys/ryrpcconv.h"
#include "program/genui/genlst.h"
#include "program/genui/rmtjbdlg.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryguidtemp.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/genlstcmds.h"
#include "resources/ids/hpuxbuild.h"
#include "resources/ids/remotejobs.h"
#include "resources/ids/ui/remotejobs.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

// Reads the job lists of two kinds of server into the same entries and shows them in one dialog,
// whose derived classes supply the calls to their server. Each refresh empties the grid, collects
// the jobs, records finished ones in the model if its option is on, sorts the list and fills the
// grid in that order. A grid row is therefore an index into the job list, and the two must change
// together. Jobs travel as records with text at fixed places, which the helpers here cut out and
// fill in. Listings are fetched to a temporary folder and opened from there.
const char* const kSource = "Src\\Gen\\Gensub\\Rmtjbdlg";
constexpr int kGridId = 10;
constexpr int kRefreshId = 1200;
constexpr int kDeleteId = 1712;
constexpr int kCloseId = 1072;
constexpr int kDeleteJobsId = 1925;
constexpr int kSortId = 2186;
constexpr int kViewListingId = 2213;
constexpr int kJavaStartLen = 55;
constexpr int kJavaDeleteLen = 144;
constexpr int kRetrieveLen = 2136;
constexpr int kRetrieveDataAt = 130, kRetrieveCountAt = 2130, kRetrieveDataMax = 2000;
// The longest list and listing read: a server that never ends either stops here.
constexpr int kMostJobs = 100000;
constexpr size_t kMostListing = 64u * 1024 * 1024;

// A zero-ended text field of the record.
std::string TextField(const std::string& strRecord, size_t nAt, size_t nLen)
{
    // The place must lie within the record, since substr throws beyond its end; the constructor of
    // RyServerJobEntry pads its record for this reason.
    std::string str = strRecord.substr(nAt, nLen);
    str.resize(std::strlen(str.c_str()));
    return str;
}

// Overwrites in place and never changes the record's length, as long as the field lies within it.
// A longer text is cut to the field, and after a shorter one the old filling stays.
void Put(std::string& strRecord, size_t nAt, size_t nLen, const std::string& str)
{
    strRecord.replace(nAt, std::min(nLen, str.size()), str.substr(0, nLen));
}

// The user and the open model's five numbers, as the Java server's list and deletions take
// them: the user at 0 (30 characters) and the numbers from iModelAt, 5 characters each.
std::string JavaUserRecord(int iLen, size_t nModelAt)
{
    // Blanks fill what is not set, so without an open model the five numbers stay blank. With the
    // numbers at 30 the last one ends at 30 + 5 * 5 = 55, the whole length of the start record.
    std::string strRecord(static_cast<size_t>(iLen), ' ');
    Put(strRecord, 0, 30, pkGetConversationManager(0)->sGetUserName().c_str());
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) {
        const int aiModel[] = {pMdl->iGetGrpMdlId(), pMdl->iGetCurrentVersion(), pMdl->iGetCurrentLevel(),
                               pMdl->iGetCurrentFlavor(), pMdl->iGetCurrentLanguage()};
        for (size_t i = 0; i < 5; ++i) Put(strRecord, nModelAt + 5 * i, 5, std::to_string(aiModel[i]));
    }
    return strRecord;
}

// Calls the Java server's program with the block; the answer replaces it. 1 when it went through.
int fCallJava(RyConversation& conv, const char* pszProgram, std::string& strBlock)
{
    // The answer is written into the string's own memory, so the block must already have the full
    // length expected and keeps that length.
    return RyRemoteProgramCall(&conv, pszProgram).fCall(strBlock.data(), static_cast<int>(strBlock.size()), 1, 0);
}

// Looks in the build section of the conversation's own system first, and in the fallback section
// only when that gives nothing; a null fallback means there is no second place.
std::string Setting(RyConversation& conv, const char* pszKey, const char* pszFallback)
{
    RyRemoteCfgInfo* pInfo = conv.pkGetRemoteInfo();
    std::string str = pInfo ? pszGetBuildOption(pInfo->sGetBuildSection(), pszKey, "").str() : std::string();
    if (str.empty() && pszFallback) str = pszGetBuildOption(pszFallback, pszKey, "").str();
    return str;
}

int fWriteWhole(const std::string& strPath, const std::string& strBytes)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    // Flushed before the answer, so that an error in writing out the buffer counts as a failure
    // too.
    return out && out.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size())) && out.flush() ? 1 : 0;
}
} // namespace

RyServerJobEntry::RyServerJobEntry(const std::string& strRecord)
{
    std::string str = strRecord.substr(0, kRecordLen);
    // A short record is filled with zeros, so every field below can be cut out and a missing one
    // comes out empty.
    str.resize(kRecordLen, '\0');
    m_strJobId = TextField(str, 31, 37);
    const std::string strStatus = TextField(str, 68, 3);
    char* pEnd = nullptr;
    const long l = std::strtol(strStatus.c_str(), &pEnd, 10);
    // The whole field must be a number: "5" gives 5, while an empty field, blanks or "5x" give -1,
    // which has no status text.
    m_iStatus = !strStatus.empty() && pEnd && *pEnd == 0 ? static_cast<int>(l) : -1;
    m_strDate = TextField(str, 71, 11);
    m_strTime = TextField(str, 82, 9);
    m_strName = TextField(str, 91, 101);
    m_strImplementation = TextField(str, 192, 51);
}

const char* RyServerJobEntry::pszGetStatusText(int iStatus)
{
    switch (iStatus) {
    case 0: return RyResText(kTxtServerJobOnQueue);
    case 1: return RyResText(kTxtServerJobStartFailed);
    case 2: return RyResText(kTxtServerJobActive);
    case 3: return RyResText(kTxtServerJobEndedAbnormally);
    case 4: return RyResText(kTxtServerJobCompletedWithErrors);
    case 5: return RyResText(kTxtServerJobSuccessful);
    case 6: return RyResText(kTxtServerJobEndedByUser);
    case 7: return RyResText(kTxtServerJobCompletedWithWarnings);
    default: return "";
    }
}

std::string RyServerJobEntry::sGetRow() const
{
    char sz[512];
    // Each width is given twice, to pad and to cut, so the row has at most 101 + 49 + 24 + 22
    // characters and three tabs, well within the buffer.
    std::snprintf(sz, sizeof sz, "%-101.101s\t%-49.49s\t%-24.24s\t%-22.22s", m_strName.c_str(),
                  m_strImplementation.c_str(), pszGetStatusText(m_iStatus), sSubmitted().c_str());
    return sz;
}

// Makes a plain file name without a folder from the implementation name: "src/ABC.cbl" gives
// "ABC.lst". Returns an empty string when nothing is left before the first dot or a colon remains,
// and callers then fetch and delete no listing.
std::string RyServerJobEntry::sListingName() const
{
    std::string str = m_strImplementation;
    const size_t nSlash = str.find_last_of("/\\");
    if (nSlash != std::string::npos) str.erase(0, nSlash + 1);
    str = str.substr(0, str.find('.'));
    while (!str.empty() && str.back() == ' ') str.pop_back();
    if (str.empty() || str.find(':') != std::string::npos) return std::string();
    return str + ".lst";
}

std::string sServerSubmittedKey(const std::string& strSubmitted)
{
    if (strSubmitted.size() < 10) return strSubmitted;
    const std::string& s = strSubmitted;
    // Puts the year first so that comparing texts compares dates: "03/15/2024 10:20" becomes
    // "2024/03/15 10:20". Texts shorter than a date are returned unchanged above.
    return s.substr(6, 4) + s[5] + s.substr(0, 5) + s.substr(10);
}

int iCompareByName(const RyServerJobEntry* p1, const RyServerJobEntry* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    return RyStrCmpI(p1->sName().c_str(), p2->sName().c_str());
}

int iCompareBySubmitted(const RyServerJobEntry* p1, const RyServerJobEntry* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    // The two entries are compared the other way round, so the newest job comes first.
    return RyStrCmpI(sServerSubmittedKey(p2->sSubmitted()).c_str(), sServerSubmittedKey(p1->sSubmitted()).c_str());
}

void SortServerJobs(RyServerJobList& jobs, RyServerJobCompare pfnCompare)
{
    // Stable, so jobs that compare as equal keep the order they had.
    std::stable_sort(
        jobs.begin(), jobs.end(),
        [pfnCompare](const std::unique_ptr<RyServerJobEntry>& p1, const std::unique_ptr<RyServerJobEntry>& p2) {
            return pfnCompare(p1.get(), p2.get()) < 0;
        });
}

// Returns 0 only when the count itself could not be had; an empty list is a success. A job whose
// record cannot be read is left out without ending the loop.
int CollectNTJobs(RyRPCConversation& conv, RyServerJobList& jobs)
{
    jobs.clear();
    const int iCount = conv.iGetJobCount();
    if (iCount < 0) {
        RaiseError(kMsgServerJobsNotRetrieved, 0);
        return 0;
    }
    for (int i = 0; i < iCount && i < kMostJobs; ++i) {
        unsigned char record[RyServerJobEntry::kRecordLen] = {};
        if (conv.iGetJob(static_cast<int16_t>(i), RyServerJobEntry::kRecordLen, record))
            jobs.push_back(
                std::make_unique<RyServerJobEntry>(std::string(reinterpret_cast<const char*>(record), sizeof record)));
    }
    return 1;
}

// Starts the list on the server with one call, then fetches one job with each further call.
// Returns 0 only when the start fails, which makes the dialog disconnect the system.
int CollectJavaJobs(RyConversation& conv, RyServerJobList& jobs)
{
    jobs.clear();
    std::string strStart = JavaUserRecord(kJavaStartLen, 30);
    if (!fCallJava(conv, "StatusStart", strStart)) {
        RaiseError(kMsgServerJobsNotRetrieved, 0);
        return 0;
    }
    while (static_cast<int>(jobs.size()) < kMostJobs) {
        std::string strRecord(RyServerJobEntry::kRecordLen, ' ');
        if (!fCallJava(conv, "Status     ", strRecord)) {
            RaiseError(kMsgServerJobsNotRetrieved, 0);
            // A failure in the middle is reported, but the jobs read so far are kept and the
            // result is still 1.
            break;
        }
        auto pJob = std::make_unique<RyServerJobEntry>(strRecord);
        // Status 99 marks the end of the list and is not a job, so this record is not stored.
        if (pJob->iGetStatus() == 99) break;
        jobs.push_back(std::move(pJob));
    }
    return 1;
}

int fDeleteNTJob(RyRPCConversation& conv, const RyServerJobEntry& job)
{
    // Filled with zeros, and each length below is one less than the field that RyServerJobEntry
    // reads, such as 36 of 37 for the job id, so a zero always ends the text.
    std::string strRecord(RyServerJobEntry::kRecordLen, '\0');
    Put(strRecord, 31, 36, job.sJobId());
    Put(strRecord, 68, 2, std::to_string(job.iGetStatus()));
    Put(strRecord, 91, 100, job.sName());
    Put(strRecord, 192, 50, job.sImplementation());
    if (conv.iDeleteJob(RyServerJobEntry::kRecordLen, reinterpret_cast<const unsigned char*>(strRecord.data())))
        return 1;
    RaiseError(kMsgServerJobNotDeleted, 0);
    return 0;
}

int fDeleteJavaJob(RyConversation& conv, const RyServerJobEntry& job)
{
    std::string strRecord = JavaUserRecord(kJavaDeleteLen, 68);
    // The rest of the record is blank, so the added zero marks the end of an id shorter than its
    // field.
    Put(strRecord, 31, 36, job.sJobId() + std::string(1, '\0'));
    Put(strRecord, 93, 50, job.sImplementation() + std::string(1, '\0'));
    if (fCallJava(conv, "DeleteJob  ", strRecord)) return 1;
    RaiseError(kMsgServerJobNotDeleted, 0);
    return 0;
}

// Leaves the list sorted by date, newest first, whatever order it had, so a caller that shows it
// must sort again. The results hold pointers to the names in the entries, which must stay alive
// until RecordJobResults returns.
int RecordServerJobResults(RyServerJobList& jobs, int fJava)
{
    SortServerJobs(jobs, iCompareBySubmitted);
    std::vector<RyJobResult> results;
    results.reserve(jobs.size());
    // Goes backwards through the list, so the results are handed over from the oldest job to the
    // newest.
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) {
        const int iStatus = (*it)->iGetStatus();
        // Status 3, ended abnormally, counts as a failure only for the NT server. Jobs that wait,
        // run or were ended by the user give no result.
        const int fFailed = fJava ? iStatus == 4 : iStatus == 3 || iStatus == 4;
        const int fBuilt = iStatus == 5 || iStatus == 7;
        if (fFailed || fBuilt) results.push_back({&(*it)->sName(), fBuilt ? 0 : 1});
    }
    return RecordJobResults(results);
}

// Takes the folder from a temporary file name and drops the name itself. Deleting a listing calls
// this again to find the file, so it relies on getting the same folder each time.
std::string sListingFolder()
{
    RyString strTemp;
    if (!RyGetGuidTempFileName("listing", strTemp)) return std::string();
    return fs::path(strTemp.c_str()).parent_path().string();
}

int fFetchNTListing(RyRPCConversation& conv, const RyServerJobEntry& job, const std::string& strPath)
{
    std::string strBytes;
    // The file is written only after the whole listing has arrived, so a failed fetch creates
    // none.
    return conv.iGetListing(job.sJobId().c_str(), strBytes) && fWriteWhole(strPath, strBytes);
}

// Fetches the listing in blocks, asking again until the server marks the last one, and appends
// each to the file. On a failed block the partly written file is removed and 0 returned.
int fRetrieveJavaListing(RyConversation& conv, const std::string& strName, const std::string& strPath)
{
    char szText[512];
    std::snprintf(szText, sizeof szText, RyResText(kTxtConnectedTo), conv.szName());
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) {
        pFrame->SetMDIChildStatusText(szText);
        pFrame->SetMDIStatusText(RyResText(kTxtRetrievingListFile));
    }
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    const std::string strDir = Setting(conv, "srvsrcdir", nullptr);
    size_t nWritten = 0;
    for (;;) {
        // Built anew for each block, because the answer overwrites the request. The data takes
        // 2000 bytes from 130 and the count the 6 bytes from 2130, which makes the length of 2136.
        std::string strRecord(kRetrieveLen, '\0');
        strRecord[0] = '0';
        Put(strRecord, 2, 63, strName);
        Put(strRecord, 66, 63, strDir);
        strRecord[kRetrieveCountAt] = '0';
        int fOk = fCallJava(conv, "RtvFile  ", strRecord);
        const long lCount = fOk ? std::strtol(TextField(strRecord, kRetrieveCountAt, 6).c_str(), nullptr, 10) : 0;
        // The count comes from the server, so it is checked against the data field before that
        // many bytes are read from the record, and against the limit for the whole listing.
        fOk =
            fOk && lCount >= 0 && lCount <= kRetrieveDataMax && nWritten + static_cast<size_t>(lCount) <= kMostListing;
        if (fOk && lCount > 0) fOk = static_cast<bool>(out.write(strRecord.data() + kRetrieveDataAt, lCount));
        if (!fOk) {
            // Closed first, since Windows does not remove a file that is open in this way.
            out.close();
            std::error_code ec;
            fs::remove(strPath, ec);
            return 0;
        }
        nWritten += static_cast<size_t>(lCount);
        // The first byte of the answer tells whether more follows: "0" ends the listing, anything
        // else asks for another block.
        if (strRecord[0] == '0') break;
    }
    out.close();
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIStatusText(nullptr);
    return out ? 1 : 0;
}

JnWinServerJobsDlg::JnWinServerJobsDlg(Window* pOwner, RyConversation* pConv, int fJava)
    : JnWinDialog(pOwner, kDlgRemoteNTJobStatus), m_pOwner(pOwner), m_pConv(pConv), m_fJava(fJava),
      m_pfnCompare(iCompareBySubmitted), m_grid(this, "G_NTBLD", kGridId, 0, false), m_refresh(this, kRefreshId),
      m_delete(this, kDeleteId), m_close(this, kCloseId), m_sort(this, kSortId), m_viewListing(this, kViewListingId),
      m_deleteJobs(this, kDeleteJobsId)
{
    m_grid.Message(GM_MULTISELECT, 1, 0);
    if (QTableView* pView = m_grid.Grid()->View(); pView && pView->selectionModel())
        QObject::connect(pView->selectionModel(), &QItemSelectionModel::selectionChanged,
                         [this](const QItemSelection&, const QItemSelection&) { UpdateButtons(); });
    // The button names the order that a press will bring, not the present one, which is by date at
    // the start.
    m_sort.SetText(RyResText(kTxtSortByName));
    char sz[16];
    GetDefault(RyResText(kTxtBuildSection), "DeleteJobs", "1", sz);
    m_deleteJobs.SetChecked(std::atoi(sz) != 0);
}

// The rows were given pointers to the job entries, so the grid is emptied while those entries
// still exist.
JnWinServerJobsDlg::~JnWinServerJobsDlg() { m_grid.ReSet(); }

// Called by the constructors of the derived classes, not by this class's own: Refresh needs their
// CollectJobs, which cannot be reached while the base is still being constructed.
void JnWinServerJobsDlg::Start()
{
    Refresh();
    Show();
}

void JnWinServerJobsDlg::ShowStatus(int idText)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIStatusText(idText ? RyResText(idText) : nullptr);
}

void JnWinServerJobsDlg::Refresh()
{
    // Must come before the jobs are collected, which frees the entries the rows point to.
    m_grid.ReSet();
    ShowStatus(kTxtCheckingRemoteStatus);
    CollectJobs();
    if (JnLocalMdl* pMdl = JnAppLocalMdl(); pMdl && pMdl->GetUpdateFromGenAndBuild())
        RecordServerJobResults(m_jobs, m_fJava);
    // Sorted again because recording leaves the list by date. The rows are then added in list
    // order, on which SelectedJobs relies.
    SortServerJobs(m_jobs, m_pfnCompare);
    for (const auto& pJob : m_jobs) m_grid.Add(pJob.get(), pJob->sGetRow().c_str(), 0);
    ShowStatus(0);
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIChildStatusText(nullptr);
    m_grid.Update();
    m_grid.Show();
    UpdateButtons();
}

// Turns row numbers into entries and skips those outside the list. The pointers are good only
// until the next Refresh replaces the jobs.
std::vector<RyServerJobEntry*> JnWinServerJobsDlg::SelectedJobs()
{
    std::vector<RyServerJobEntry*> selected;
    for (int iRow : m_grid.SelectedRows())
        if (iRow >= 0 && iRow < static_cast<int>(m_jobs.size()))
            selected.push_back(m_jobs[static_cast<size_t>(iRow)].get());
    return selected;
}

// With several rows selected the first one decides. With none selected the buttons stay as they
// were.
void JnWinServerJobsDlg::UpdateButtons()
{
    const std::vector<RyServerJobEntry*> selected = SelectedJobs();
    if (selected.empty()) return;
    const int iStatus = selected.front()->iGetStatus();
    iStatus == 5 || iStatus == 6 ? m_viewListing.Disable() : m_viewListing.Enable();
    // An active job cannot be deleted on the NT server; for the Java server the button is left
    // alone.
    if (!m_fJava) iStatus == 2 ? m_delete.Disable() : m_delete.Enable();
}

void JnWinServerJobsDlg::Pressed(int iControlId)
{
    switch (iControlId) {
    case kRefreshId: Refresh(); return;
    case kDeleteId:
        DeleteSelectedJobs();
        Refresh();
        return;
    case kSortId: ToggleSort(); return;
    case kViewListingId: ViewListings(); return;
    case kDeleteJobsId:
        // Saved as soon as the box is clicked, and read by the constructor the next time the
        // dialog opens.
        SetDefault(RyResText(kTxtBuildSection), "DeleteJobs", m_deleteJobs.isChecked() ? "1" : "0");
        return;
    case kCloseId:
        if (m_deleteJobs.isChecked() && !m_jobs.empty()) DeleteSuccessfulJobs();
        if (m_fJava) {
            // The listings of the selected jobs go with the dialog.
            const std::string strFolder = sListingFolder();
            for (RyServerJobEntry* pJob : SelectedJobs())
                if (const std::string strName = pJob->sListingName(); !strName.empty() && !strFolder.empty()) {
                    std::error_code ec;
                    // The error code form does not throw, so a listing that was never fetched is
                    // passed over.
                    fs::remove(strFolder + "/" + strName, ec);
                }
        }
        EndDlg(1);
        return;
    default: JnWinDialog::Pressed(iControlId); return;
    }
}

void JnWinServerJobsDlg::GridDoubleClick()
{
    if (!SelectedJobs().empty()) ViewListings();
}

void JnWinServerJobsDlg::DeleteSelectedJobs()
{
    if (!m_pConv || !m_pConv->fConnected()) return;
    // The loop works on a copy of the selection, and the list stays unchanged until the caller
    // refreshes after the last deletion.
    for (RyServerJobEntry* pJob : SelectedJobs()) {
        if (pJob->sJobId() == " ") continue;
        ShowStatus(kTxtDeletingRemoteJob);
        DeleteJob(*pJob);
        ShowStatus(0);
    }
}

void JnWinServerJobsDlg::ToggleSort()
{
    if (m_pfnCompare == static_cast<RyServerJobCompare>(iCompareByName)) {
        m_pfnCompare = iCompareBySubmitted;
        m_sort.SetText(RyResText(kTxtSortByName));
    } else {
        m_pfnCompare = iCompareByName;
        m_sort.SetText(RyResText(kTxtSortByDate));
    }
    // Collects the jobs from the server again, so the selection is lost and new jobs may appear.
    Refresh();
}

void JnWinServerJobsDlg::ViewListings()
{
    if (!m_pConv || !m_pConv->fConnected()) return;
    char szEditor[RY_MAX_PATH] = "";
    GetDefault(RyResText(kTxtBuildSection), "Source Editor", "notepad", szEditor);
    std::string strEditor = szEditor;
    // An editor of blanks only becomes empty: nothing is found, so everything is erased, and the
    // next line does nothing to the empty text. The default way of opening is then used.
    strEditor.erase(0, strEditor.find_first_not_of(" \t"));
    strEditor.erase(strEditor.find_last_not_of(" \t") + 1);
    for (RyServerJobEntry* pJob : SelectedJobs()) {
        if (pJob->sImplementation().empty() || pJob->sImplementation() == " ") continue;
        const std::string strPath = FetchListing(*pJob);
        // A listing that could not be fetched is skipped and the next job tried, whereas an editor
        // that does not start ends the loop.
        if (strPath.empty()) continue;
        // The path is one argument: a blank in it splits nothing, and no shell reads it.
        int fStarted = 0;
        if (strEditor.empty() || RyStrCmpI(strEditor.c_str(), "notepad") == 0 ||
            RyStrCmpI(strEditor.c_str(), "notepad.exe") == 0)
            fStarted = RyGetModalService()->OpenUrl(strPath.c_str());
        else
            fStarted = RyGetModalService()->StartProcess(strEditor.c_str(), {strPath}, nullptr);
        if (!fStarted) {
            // Put together only for the message; it is not what was run.
            const std::string strCommand = strEditor + " \"" + strPath + "\"";
            RaiseError(kMsgCannotOpenSource, 0, strCommand.c_str(), "");
            return;
        }
    }
}

JnWinNTJobsDlg::JnWinNTJobsDlg(Window* pOwner, RyRPCConversation* pConv, JnBuildOptions* /*pOptions*/)
    : JnWinServerJobsDlg(pOwner, pConv, 0), m_pNT(pConv)
{
    Start();
}

void JnWinNTJobsDlg::CollectJobs()
{
    m_jobs.clear();
    if (m_pNT) CollectNTJobs(*m_pNT, m_jobs);
}

// Uses the conversation without a test, because DeleteSelectedJobs has already returned when there
// is none or it is not connected.
void JnWinNTJobsDlg::DeleteJob(const RyServerJobEntry& job) { fDeleteNTJob(*m_pNT, job); }

void JnWinNTJobsDlg::DeleteSuccessfulJobs()
{
    if (!m_pNT) return;
    // Length 0 and no record name no single job, unlike the call in fDeleteNTJob.
    if (!m_pNT->iDeleteJob(0, nullptr)) RaiseError(kMsgServerJobNotDeleted, 0);
}

std::string JnWinNTJobsDlg::FetchListing(const RyServerJobEntry& job)
{
    const std::string strFolder = sListingFolder();
    const std::string strName = job.sListingName();
    if (strFolder.empty() || strName.empty()) return std::string();
    const std::string strPath = strFolder + "/" + strName;
    return fFetchNTListing(*m_pNT, job, strPath) ? strPath : std::string();
}

RyWinJavaJobsDlg::RyWinJavaJobsDlg(Window* pOwner, RyConversation* pConv, JnBuildOptions* /*pOptions*/)
    : JnWinServerJobsDlg(pOwner, pConv, 1)
{
    const std::string strCaption = std::string(RyResText(kTxtJavaJobStatusCaption)) + (pConv ? pConv->szName() : "");
    SetCaption(strCaption.c_str());
    Start();
}

RyWinJavaJobsDlg::~RyWinJavaJobsDlg() = default;

void RyWinJavaJobsDlg::CollectJobs()
{
    m_jobs.clear();
    if (!m_pConv) return;
    // Only a list that could not be started leads here. The owner need not be the generation list,
    // and any other kind is left alone.
    if (!CollectJavaJobs(*m_pConv, m_jobs))
        if (auto* pList = dynamic_cast<JnWinGenList*>(m_pOwner)) pList->DisconnectSystem('J');
}

// The local copy of the listing is removed as well, whatever the server answered about the job.
void RyWinJavaJobsDlg::DeleteJob(const RyServerJobEntry& job)
{
    fDeleteJavaJob(*m_pConv, job);
    const std::string strFolder = sListingFolder();
    if (const std::string strName = job.sListingName(); !strName.empty() && !strFolder.empty()) {
        std::error_code ec;
        fs::remove(strFolder + "/" + strName, ec);
    }
}

void RyWinJavaJobsDlg::DeleteSuccessfulJobs()
{
    if (!m_pConv || !m_pConv->fConnected()) return;
    // Has the layout of a single deletion with the job id and implementation left blank, so only
    // the user and the model say whose jobs are meant.
    std::string strRecord = JavaUserRecord(kJavaDeleteLen, 68);
    ShowStatus(kTxtDeletingRemoteJob);
    if (!fCallJava(*m_pConv, "DeleteAll  ", strRecord)) RaiseError(kMsgServerJobNotDeleted, 0);
    ShowStatus(0);
}

std::string RyWinJavaJobsDlg::FetchListing(const RyServerJobEntry& job)
{
    const std::string strFolder = sListingFolder();
    const std::string strName = job.sListingName();
    if (strFolder.empty() || strName.empty()) return std::string();
    const std::string strPath = strFolder + "/" + strName;
    return fRetrieveJavaListing(*m_pConv, strName, strPath) ? strPath : std::string();
}
