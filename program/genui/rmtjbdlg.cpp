// Remote Job Status: the job list of the AS/400, its actions and deletions, and the results of
// finished jobs recorded on the objects' list memberships.
#include "program/genui/rmtjbdlg.h"

#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryremotecfg.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/remotejobs.h"
#include "resources/ids/remotesystems.h"
#include "resources/ids/ui/remotejobs.h"
#include "resources/ids/winbase.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace {
const char* const kSource = "Src\\Gen\\Gensub\\Rmtjbdlg";
constexpr int kGridId = 10;
constexpr int kRefreshId = 1200;
constexpr int kSortId = 1767;
constexpr int kCloseId = 1072;
constexpr int kHoldId = 1711;
constexpr int kEndId = 1712;
constexpr int kReleaseId = 1713;
constexpr int kDeleteJobsId = 1925;
// The longest job list read in one refresh: a host that never ends its list stops here.
constexpr int kMostJobs = 100000;

void MainStatus(const char* pszText)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIStatusText(pszText);
}

std::string Field(const std::string& str, size_t nLen)
{
    std::string strOut = str.substr(0, nLen);
    strOut.resize(nLen, ' ');
    return strOut;
}

// The parameter of YJNRTVJOBX: the user and the open model's five numbers.
std::string RetrieveBlock(RyConversation& conv)
{
    std::string strBlock(RyRemoteJobEntry::kRecordLen, ' ');
    strBlock[0] = '0';
    const RyRemoteCfgInfo* pInfo = conv.pkGetRemoteInfo();
    strBlock.replace(1, 10, Field(pInfo ? pInfo->sGetUser().c_str() : "", 10));
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) {
        const int aiModel[] = {pMdl->iGetGrpMdlId(), pMdl->iGetCurrentVersion(), pMdl->iGetCurrentLevel(),
                               pMdl->iGetCurrentFlavor(), pMdl->iGetCurrentLanguage()};
        for (size_t i = 0; i < 5; ++i) strBlock.replace(11 + 6 * i, 6, Field(std::to_string(aiModel[i]), 6));
    }
    strBlock[RyRemoteJobEntry::kStatusAt] = '0';
    return strBlock;
}

// A signed number of the tag, "_" standing for "-"; 0 when the text is not one.
int fTagNumber(std::string str, long& rl)
{
    std::replace(str.begin(), str.end(), '_', '-');
    while (!str.empty() && str.back() == ' ') str.pop_back();
    char* pEnd = nullptr;
    rl = std::strtol(str.c_str(), &pEnd, 10);
    return !str.empty() && pEnd && *pEnd == 0;
}

// The type, object and list surrogates of a job text's tag "(S<type> S<object> S<list>)".
int fReadTag(const std::string& strText, long& rlType, long& rlObject, long& rlList)
{
    const size_t nOpen = strText.find("(S");
    if (nOpen == std::string::npos) return 0;
    const size_t nFirst = strText.find(" S", nOpen + 2);
    if (nFirst == std::string::npos) return 0;
    const size_t nSecond = strText.find(" S", nFirst + 2);
    if (nSecond == std::string::npos) return 0;
    const size_t nClose = strText.find(')', nSecond + 2);
    if (nClose == std::string::npos) return 0;
    return fTagNumber(strText.substr(nOpen + 2, nFirst - nOpen - 2), rlType) &&
           fTagNumber(strText.substr(nFirst + 2, nSecond - nFirst - 2), rlObject) &&
           fTagNumber(strText.substr(nSecond + 2, nClose - nSecond - 2), rlList);
}

// The memberships of the lists met in one recording, by list, verb and object.
class MembershipIndex {
public:
    JnTriple* pkFind(JnLocalMdl& mdl, JnObj* pList, JnVerb* pVerb, JnObj* pObj)
    {
        auto itList = m_lists.find(pList);
        if (itList == m_lists.end()) {
            itList = m_lists.emplace(pList, Members()).first;
            for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext())
                if (p->JnObjRecord::fIsStored() && p->pobjGetTarget() && p->fIsVisible(0, nullptr))
                    itList->second.emplace(std::make_pair(p->pkGetVerb(), p->pobjGetTarget()), p);
        }
        const auto key = std::make_pair(pVerb, pObj);
        auto it = itList->second.find(key);
        if (it != itList->second.end() && it->second->JnObjRecord::fIsStored()) return it->second;
        // The index holds every membership the list has: a missing one is made at once.
        JnTriple* pEntry = mdl.NewTriple(pList, pVerb->Alias(), pObj, nullptr, 1, 1);
        if (pEntry) itList->second[key] = pEntry;
        return pEntry;
    }

private:
    using Members = std::map<std::pair<JnVerb*, JnObj*>, JnTriple*>;
    std::map<JnObj*, Members> m_lists;
};

JnObj* pkStatusObject(JnLocalMdl& mdl, int idText)
{
    const char* pszName = RyResText(idText);
    JnObj* pStatus = pk_TYPE_System->FindObjectByObName(pszName, nullptr, nullptr, mdl.iGetGrpMdlId(), 0);
    return pStatus ? pStatus : mdl.NewObject(pszName, pk_TYPE_System, nullptr);
}

// The membership's status triple points to the value: one that does stays, else the old ones go.
void SetStatus(JnLocalMdl& mdl, JnTriple* pEntry, JnObj* pStatus)
{
    JnContainer<JnTriple> marks;
    mdl.QueryTriple(pEntry, pk_VERB_TrpStatusSys, nullptr, nullptr, &marks);
    JnIterator<JnTriple> it(&marks);
    while (it.Walk())
        if (it.Data()->pobjGetTarget() == pStatus) return;
    JnIterator<JnTriple> itOld(&marks);
    while (itOld.Walk()) {
        itOld.Data()->SetModified();
        itOld.Data()->UnStore();
    }
    mdl.CreateTriple(pEntry, pk_VERB_TrpStatusSys, pStatus, 0);
}
} // namespace

int iCompareBySubmitted(const RyRemoteJobEntry* p1, const RyRemoteJobEntry* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    const int i = RyStrCmpI(sSubmittedKey(p2->sGetSubmitted()).c_str(), sSubmittedKey(p1->sGetSubmitted()).c_str());
    // Jobs of one second: the later number is the newer job.
    return i ? i : iCompareByJob(p1, p2);
}

void SortRemoteJobs(RyRemoteJobList& jobs, RyRemoteJobCompare pfnCompare)
{
    std::stable_sort(
        jobs.begin(), jobs.end(),
        [pfnCompare](const std::unique_ptr<RyRemoteJobEntry>& p1, const std::unique_ptr<RyRemoteJobEntry>& p2) {
            return pfnCompare(p1.get(), p2.get()) < 0;
        });
}

void CollectRemoteJobs(RyConversation& conv, RyRemoteJobList& jobs)
{
    jobs.clear();
    const std::string strSent = RetrieveBlock(conv);
    while (static_cast<int>(jobs.size()) < kMostJobs) {
        std::string strBlock = strSent;
        if (!fCallJobProgram(conv, "YJNRTVJOBX", strBlock, 2)) {
            RaiseError(kMsgRemoteConvError, 0);
            break;
        }
        // The code's second character is the first of the answered user.
        if (strBlock[0] != '0' || (strBlock[1] >= '1' && strBlock[1] <= '9')) break;
        jobs.push_back(std::make_unique<RyRemoteJobEntry>(strBlock));
    }
    for (const auto& pJob : jobs)
        if (pJob->iGetStatus() == 2) pJob->fChangeJob(RyRemoteJobEntry::kStatus);
}

int RecordJobResults(const std::vector<RyJobResult>& results)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMdl || !pMeta || !pk_TYPE_System || !pk_TYPE_List || !pk_VERB_TrpStatusSys) return 0;
    MembershipIndex index;
    JnObj* apStatus[2] = {nullptr, nullptr};
    int nRecorded = 0;
    for (const RyJobResult& result : results) {
        const int iResult = result.iResult;
        if ((iResult != 0 && iResult != 1) || !result.pText || !fPatSearch("*(S* S* S*)*", result.pText->c_str()))
            continue;
        long lType = 0, lObject = 0, lList = 0;
        if (!fReadTag(*result.pText, lType, lObject, lList) || lType < 0 || lType > 255) continue;
        JnObjType* pType = pMeta->pkGetType(static_cast<int>(lType));
        if (!pType || pType->iGetId() != lType || !pType->pkGetListVerb()) continue;
        JnObj* pObj = pType->FindObject(static_cast<LONG>(lObject));
        JnObj* pList = pk_TYPE_List->FindObject(static_cast<LONG>(lList));
        if (!pObj || !pList || !pObj->fIsStored() || !pList->fIsStored()) continue;
        JnTriple* pEntry = index.pkFind(*pMdl, pList, pType->pkGetListVerb(), pObj);
        if (!pEntry) continue;
        if (!apStatus[iResult])
            apStatus[iResult] = pkStatusObject(*pMdl, iResult == 0 ? kTxtBuiltStatus : kTxtFailedBuildStatus);
        if (!apStatus[iResult]) continue;
        SetStatus(*pMdl, pEntry, apStatus[iResult]);
        ++nRecorded;
    }
    return nRecorded;
}

int RecordRemoteJobResults(RyRemoteJobList& jobs)
{
    SortRemoteJobs(jobs, iCompareBySubmitted);
    std::vector<RyJobResult> results;
    results.reserve(jobs.size());
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it)
        if ((*it)->iGetStatus() == 0 || (*it)->iGetStatus() == 1)
            results.push_back({&(*it)->sText(), (*it)->iGetStatus()});
    return RecordJobResults(results);
}

JnWinRmtJobsDlg::JnWinRmtJobsDlg(Window* pOwner, RyConversation* pConv, JnBuildOptions* /*pOptions*/)
    : JnWinDialog(pOwner, kDlgRemoteJobStatus), m_pOwner(pOwner), m_pConv(pConv), m_pfnCompare(iCompareByJob),
      m_grid(this, "G_BLDLST", kGridId, 0, false), m_refresh(this, kRefreshId), m_sort(this, kSortId),
      m_close(this, kCloseId), m_delete(this, IDOK), m_hold(this, kHoldId), m_release(this, kReleaseId),
      m_end(this, kEndId), m_deleteJobs(this, kDeleteJobsId)
{
    m_grid.Message(GM_MULTISELECT, 1, 0);
    m_sort.SetText(RyResText(kTxtSortByName));
    char sz[16];
    GetDefault(RyResText(kTxtBuildSection), "DeleteJobs", "1", sz);
    m_deleteJobs.SetChecked(std::atoi(sz) != 0);
    Refresh();
    Show();
}

JnWinRmtJobsDlg::~JnWinRmtJobsDlg() { m_grid.ReSet(); }

void JnWinRmtJobsDlg::ShowStatus(int idText) { MainStatus(idText ? RyResText(idText) : nullptr); }

int JnWinRmtJobsDlg::iCollectJobs()
{
    m_jobs.clear();
    if (m_pConv) CollectRemoteJobs(*m_pConv, m_jobs);
    return static_cast<int>(m_jobs.size());
}

void JnWinRmtJobsDlg::Refresh()
{
    m_pConv = pkGetConversationManager(0)->pkConnect('A');
    if (!m_pConv) return;
    m_grid.ReSet();
    ShowStatus(kTxtCheckingRemoteStatus);
    if (iCollectJobs() == 0) {
        m_hold.Disable();
        m_release.Disable();
        m_end.Disable();
    } else {
        m_hold.Enable();
        m_release.Enable();
        m_end.Enable();
    }
    if (JnLocalMdl* pMdl = JnAppLocalMdl(); pMdl && pMdl->GetUpdateFromGenAndBuild()) RecordRemoteJobResults(m_jobs);
    SortRemoteJobs(m_jobs, m_pfnCompare);
    for (const auto& pJob : m_jobs) m_grid.Add(pJob.get(), pJob->sGetRow(m_pConv->szName()).c_str(), 0);
    ShowStatus(0);
    m_grid.Update();
    m_grid.Show();
}

std::vector<RyRemoteJobEntry*> JnWinRmtJobsDlg::SelectedJobs()
{
    std::vector<RyRemoteJobEntry*> selected;
    for (int iRow : m_grid.SelectedRows())
        if (iRow >= 0 && iRow < static_cast<int>(m_jobs.size()))
            selected.push_back(m_jobs[static_cast<size_t>(iRow)].get());
    return selected;
}

void JnWinRmtJobsDlg::Pressed(int iControlId)
{
    switch (iControlId) {
    case kRefreshId: Refresh(); return;
    case kSortId: ToggleSort(); return;
    case kHoldId:
    case kReleaseId:
    case kEndId: {
        RadioButton& button = iControlId == kHoldId ? m_hold : iControlId == kReleaseId ? m_release : m_end;
        ChangeSelectedJobs(iControlId == kHoldId      ? RyRemoteJobEntry::kHold
                           : iControlId == kReleaseId ? RyRemoteJobEntry::kRelease
                                                      : RyRemoteJobEntry::kEnd);
        button.SetChecked(0);
        return;
    }
    case kDeleteJobsId:
        SetDefault(RyResText(kTxtBuildSection), "DeleteJobs", m_deleteJobs.isChecked() ? "1" : "0");
        return;
    case kCloseId:
        if (m_deleteJobs.isChecked()) DeleteSuccessfulJobs();
        EndDlg(1);
        return;
    default: JnWinDialog::Pressed(iControlId); return;
    }
}

void JnWinRmtJobsDlg::OKed()
{
    const std::vector<RyRemoteJobEntry*> selected = SelectedJobs();
    if (selected.empty() || !m_pConv || !m_pConv->fConnected()) return;
    for (RyRemoteJobEntry* pJob : selected) {
        ShowStatus(kTxtDeletingRemoteJob);
        pJob->fDeleteJob();
        ShowStatus(0);
    }
    Refresh();
}

void JnWinRmtJobsDlg::ChangeSelectedJobs(int iAction)
{
    const std::vector<RyRemoteJobEntry*> selected = SelectedJobs();
    if (selected.empty()) return;
    for (RyRemoteJobEntry* pJob : selected) {
        if (!pJob->fAllows(iAction)) continue;
        ShowStatus(kTxtCheckingRemoteStatus);
        pJob->fChangeJob(iAction);
        ShowStatus(0);
    }
    Refresh();
}

void JnWinRmtJobsDlg::DeleteSuccessfulJobs()
{
    if (!m_pConv || !m_pConv->fConnected()) return;
    for (const auto& pJob : m_jobs) {
        if (pJob->iGetStatus() != 0) continue;
        ShowStatus(kTxtDeletingRemoteJob);
        pJob->fDeleteJob();
        ShowStatus(0);
    }
}

void JnWinRmtJobsDlg::ToggleSort()
{
    if (m_pfnCompare == iCompareByName) {
        m_pfnCompare = iCompareByJob;
        m_sort.SetText(RyResText(kTxtSortByName));
    } else {
        m_pfnCompare = iCompareByName;
        m_sort.SetText(RyResText(kTxtSortByJob));
    }
    Refresh();
}
