// Our build manager: requests planned from the make's projects in memory, built by the
// local build under ninja, now or queued on a thread of its own; the messages wait for the
// client, which the build events call on the user-interface thread.
#include "program/genui/rybldmgr.h"

#include "program/genui/jngenstatwin.h"

#include "program/gen/base/build/rybldrun.h"
#include "program/gen/base/build/rymake.h"
#include "program/gen/base/build/win32mak.h"

#include "platform/oleaut/oleautc.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/main/ryshellbuild.h"
#include "resources/ids/generate.h"
#include "resources/ids/make.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// These identifiers are compared by value in the QueryInterface methods and in OwnClassObject. The
// class id selects the factory, the interface ids select which base pointer a caller receives.
const CLSID CLSID_RyBuildRequestMgr = {0x5B1E7C20, 0x8D4A, 0x4F6B, {0x9E, 0x3C, 0x2A, 0x7D, 0x1F, 0x0B, 0x6C, 0x41}};
const IID IID_IRyBuildRequestMgr = {0x5B1E7C21, 0x8D4A, 0x4F6B, {0x9E, 0x3C, 0x2A, 0x7D, 0x1F, 0x0B, 0x6C, 0x41}};
const IID IID_IRyBuildEvents = {0x5B1E7C22, 0x8D4A, 0x4F6B, {0x9E, 0x3C, 0x2A, 0x7D, 0x1F, 0x0B, 0x6C, 0x41}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IConnectionPoint = {0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

namespace {
namespace fs = std::filesystem;

// Borrowed pointer, null outside a submission. fPlan reads the workspaces through it, so a request
// can only be submitted while it is set; planned jobs no longer need it.
Ry32WinCMake* s_pSubmittingMake = nullptr;

// A null BSTR reads as an empty string, so SetText and Add can refuse null and empty with one
// test.
std::string sText(BSTR bstr) { return bstr ? RyCp1252FromOle(bstr) : std::string(); }

// Reference counting and IUnknown for one interface.
template <class I> class RyComObject : public I {
public:
    // Must be virtual, because Release deletes through this base while the derived classes hold
    // strings, vectors and references to free.
    virtual ~RyComObject() = default;
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        // Knows only the two general interfaces. A class that must answer for its own interface id
        // adds it in an override, as BuildMgrFactory does.
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = static_cast<I*>(this);
            this->AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override
    {
        const ULONG c = --m_cRef;
        if (c == 0) delete this;
        return c;
    }

private:
    // Starts at 1: the code that creates an object owns the first reference and passes it on or
    // releases it.
    std::atomic<ULONG> m_cRef{1};
};

// One target's result as plain data. It is kept apart from the COM object so that the worker
// thread can collect messages without creating interfaces.
struct Message {
    std::string strText;
    LONG lId = 0;
    LONG lTime = 0;
};

class BuildMessage : public RyComObject<IRyBuildMessage> {
public:
    explicit BuildMessage(Message msg) : m_msg(std::move(msg)) {}
    HRESULT get_Text(BSTR* pbstr) override
    {
        if (!pbstr) return E_POINTER;
        *pbstr = RyBstrFromCp1252(m_msg.strText.c_str());
        return S_OK;
    }
    HRESULT get_MessageId(LONG* pl) override
    {
        if (!pl) return E_POINTER;
        *pl = m_msg.lId;
        return S_OK;
    }
    HRESULT get_Time(LONG* pl) override
    {
        if (!pl) return E_POINTER;
        *pl = m_msg.lTime;
        return S_OK;
    }

private:
    Message m_msg;
};

// A snapshot of the messages GetMessages took from the manager. Builds that finish later do not
// change it, and Clear empties this collection alone.
class BuildMessages : public RyComObject<IRyBuildMessages> {
public:
    explicit BuildMessages(std::vector<Message> messages) : m_messages(std::move(messages)) {}
    HRESULT Count(LONG* pl) override
    {
        if (!pl) return E_POINTER;
        *pl = static_cast<LONG>(m_messages.size());
        return S_OK;
    }
    HRESULT Item(LONG lIndex, IRyBuildMessage** pp) override
    {
        if (!pp) return E_POINTER;
        *pp = nullptr;
        // The index counts from 1: with 3 messages, 1 to 3 are valid and 0 or 4 give
        // DISP_E_BADINDEX. The test for less than 1 comes first, since a negative value cast to
        // size_t would turn into a huge one.
        if (lIndex < 1 || static_cast<size_t>(lIndex) > m_messages.size()) return DISP_E_BADINDEX;
        *pp = new BuildMessage(m_messages[static_cast<size_t>(lIndex) - 1]);
        return S_OK;
    }
    HRESULT Clear() override
    {
        m_messages.clear();
        return S_OK;
    }

private:
    std::vector<Message> m_messages;
};

// A setter whose value names nothing fails.
HRESULT SetText(std::string& strField, BSTR bstr)
{
    const std::string str = sText(bstr);
    // The field keeps its earlier value when the new one is refused.
    if (str.empty()) return E_INVALIDARG;
    strField = str;
    return S_OK;
}

// Plain storage behind the setters. fPlan reads the design name and the list path directly from
// the fields, without going through the interface.
class MSDevTarget : public RyComObject<IRyMSDevTarget> {
public:
    explicit MSDevTarget(std::string strName) : strName(std::move(strName)) {}
    HRESULT put_DesignName(BSTR bstr) override { return SetText(strDesignName, bstr); }
    HRESULT put_ImplementationName(BSTR bstr) override { return SetText(strImplementationName, bstr); }
    HRESULT put_ProjectFileName(BSTR bstr) override { return SetText(strProjectFileName, bstr); }
    HRESULT put_ProjectPath(BSTR bstr) override { return SetText(strProjectPath, bstr); }
    HRESULT put_ListPath(BSTR bstr) override { return SetText(strListPath, bstr); }

    std::string strName, strDesignName, strImplementationName, strProjectFileName, strProjectPath, strListPath;
};

class MSDevTargets : public RyComObject<IRyMSDevTargets> {
public:
    ~MSDevTargets() override
    {
        // Gives back the list's own reference; a target the caller still holds lives on.
        for (MSDevTarget* p : m_targets) p->Release();
    }
    HRESULT Add(BSTR bstrName, IRyMSDevTarget** pp) override
    {
        if (!pp) return E_POINTER;
        *pp = nullptr;
        const std::string strName = sText(bstrName);
        if (strName.empty()) return E_INVALIDARG;
        auto* pTarget = new MSDevTarget(strName);
        m_targets.push_back(pTarget);
        // The reference from new belongs to the list, this second one to the caller. Without it,
        // the caller's Release would delete a target that the list still points to.
        pTarget->AddRef();
        *pp = pTarget;
        return S_OK;
    }
    const std::vector<MSDevTarget*>& Targets() const { return m_targets; }

private:
    std::vector<MSDevTarget*> m_targets;
};

class MSDevBuildRequest : public RyComObject<IRyMSDevBuildRequest> {
public:
    ~MSDevBuildRequest() override
    {
        if (pTargets) pTargets->Release();
    }
    HRESULT put_WorkspacePath(BSTR bstr) override { return SetText(strWorkspacePath, bstr); }
    HRESULT CreateTargets(LONG lCount, IRyMSDevTargets** pp) override
    {
        if (!pp) return E_POINTER;
        *pp = nullptr;
        // The count is only checked for its sign; the list grows with each Add.
        if (lCount < 0) return E_INVALIDARG;
        // Repeated calls hand out the same collection, each time with a reference for the caller,
        // while the request keeps the first one until its destructor.
        if (!pTargets) pTargets = new MSDevTargets;
        pTargets->AddRef();
        *pp = pTargets;
        return S_OK;
    }
    HRESULT put_BuildSummaryPath(BSTR bstr) override { return SetText(strSummaryPath, bstr); }
    HRESULT put_ModelPath(BSTR bstr) override { return SetText(strModelPath, bstr); }
    HRESULT put_ClearBuildSummary(VARIANT_BOOL f) override { return SetFlag(fClearSummary, f); }
    HRESULT put_StopOnError(VARIANT_BOOL f) override { return SetFlag(fStopOnError, f); }
    HRESULT put_ForceRebuild(VARIANT_BOOL f) override { return SetFlag(fForceRebuild, f); }
    HRESULT put_DeleteWorkspace(VARIANT_BOOL f) override { return SetFlag(fDeleteWorkspace, f); }
    HRESULT put_Debug(VARIANT_BOOL f) override { return SetFlag(fDebug, f); }

    static HRESULT SetFlag(int& fField, VARIANT_BOOL f)
    {
        // Normalises to 0 or 1: VARIANT_TRUE is -1 and is stored as 1.
        fField = f != VARIANT_FALSE;
        return S_OK;
    }

    std::string strWorkspacePath, strSummaryPath, strModelPath;
    int fClearSummary = 0, fStopOnError = 0, fForceRebuild = 0, fDeleteWorkspace = 0, fDebug = 0;
    MSDevTargets* pTargets = nullptr;
};

// A request as it runs: planned while the make lived, and what the request asked.
struct Job {
    RyWorkspacePlan plan;
    // The list file of each target by its design name.
    std::map<std::string, std::string> listPaths;
    std::string strSummaryPath;
    // The solution's file name, as the output window names the build.
    std::string strWorkspace;
    int fClearSummary = 0;
    int fDeleteWorkspace = 0;
};

// Writes the text in binary mode, so line ends stay as given, either replacing the file or adding
// to it. Answers nonzero only if the text reached the stream's file; an empty path writes nothing
// and answers 0.
int fWriteWhole(const std::string& strPath, const std::string& strText, int fAppend)
{
    if (strPath.empty()) return 0;
    std::error_code ec;
    // The error is dropped on purpose of the next step: a bare file name has no parent folder to
    // create, and a folder that really could not be created shows up as a failed open.
    fs::create_directories(fs::path(strPath).parent_path(), ec);
    std::ofstream out(strPath, std::ios::binary | (fAppend ? std::ios::app : std::ios::trunc));
    out << strText;
    // Flushing before the test makes a write error count in the result, which the destructor would
    // otherwise swallow.
    return static_cast<bool>(out.flush());
}

// A finished request as its output window shows it.
struct Outcome {
    std::string strWorkspace;
    std::vector<RyTargetResult> results;
};

template <class... A> RyString sFormatted(int iId, A... args)
{
    RyString s;
    s.Format(RyResText(iId), args...);
    return s;
}

// The build output window of a finished request: a line per target with the tools'
// messages, and the counts or "Interrupted" last. A batch and the hidden state show none.
void ShowBuildOutput(const Outcome& outcome, LONG lState)
{
    // Window states as used here: 0 shows nothing, 1 maximizes, 2 minimizes, and 3, the manager's
    // initial value, leaves the window's own placement.
    if (lState == 0 || (pkRepoCallbacks() && pkRepoCallbacks()->fIsBatchBuild())) return;
    auto* pWindow = new RyShellBuild(sFormatted(kTxtBuildOutputCommand, outcome.strWorkspace.c_str()).c_str());
    int nBuilt = 0, nFailed = 0, fCancelled = 0;
    for (const RyTargetResult& result : outcome.results) {
        pWindow->AppendLine(
            sFormatted(result.fBuilt ? kTxtBuildOutputBuilt : kTxtBuildOutputFailed, result.strDesignName.c_str()));
        if (!result.strOutput.empty()) pWindow->AppendLine(result.strOutput);
        (result.fBuilt ? nBuilt : nFailed) += 1;
        // One cancelled target is enough for the last line to say "Interrupted" in place of the
        // counts.
        fCancelled |= result.fCancelled;
    }
    pWindow->EndOutput(fCancelled ? RyString(RyResText(kTxtGenStatusInterrupted))
                                  : sFormatted(kTxtBuildOutputCounts, nBuilt, nFailed));
    WINDOWPLACEMENT wp{};
    if ((lState == 1 || lState == 2) && pWindow->GetPlacement(wp)) {
        wp.showCmd = lState == 1 ? SW_SHOWMAXIMIZED : SW_SHOWMINIMIZED;
        pWindow->SetPlacement(wp);
    }
}

// The queued builds' progress in the generation status window, on the user-interface thread:
// "Compile" with the targets done of those queued, and its Cancel stopping the builds.
void ShowCompileProgress(int iDone, int iTotal)
{
    if (pkRepoCallbacks() && pkRepoCallbacks()->fIsBatchBuild()) return;
    ResumeGenStatus(RyResText(kTxtBuildCompile), iDone, iTotal, &CancelRunningBuild);
}

// Callable from any thread, also with m_mutex held: the call is only queued, with the two counts
// copied, and runs later on the application object's thread. Without an application object the
// progress is dropped.
void PostCompileProgress(int iDone, int iTotal)
{
    if (QCoreApplication* pApp = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            pApp, [iDone, iTotal] { ShowCompileProgress(iDone, iTotal); }, Qt::QueuedConnection);
}

class BuildRequestMgr;
// The manager constructed last. The pointer holds no reference and so does not keep the manager
// alive; the destructor clears it, but only if no newer manager has taken its place.
BuildRequestMgr* s_pOwnManager = nullptr;
std::mutex s_ownMutex;

// Collects the jobs of a submission, runs them on the calling thread or on the worker, and keeps
// messages and outcomes until they are fetched. m_mutex guards what both threads touch: the queue,
// the counts, the messages and the outcomes. It is not recursive, so events and windows are
// handled after it is released.
class BuildRequestMgr : public IRyBuildRequestMgr, public IConnectionPoint {
public:
    BuildRequestMgr()
    {
        std::lock_guard<std::mutex> lock(s_ownMutex);
        s_pOwnManager = this;
    }
    virtual ~BuildRequestMgr()
    {
        // Must come first: the worker uses the members, and destroying a std::thread that is still
        // joinable ends the process.
        ShutDown(1);
        std::lock_guard<std::mutex> lock(s_ownMutex);
        if (s_pOwnManager == this) s_pOwnManager = nullptr;
        for (auto& sink : m_sinks) sink.second->Release();
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        // IUnknown is always answered through the same base, as COM identity requires, although
        // both bases derive from it.
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IRyBuildRequestMgr)
            *ppv = static_cast<IRyBuildRequestMgr*>(this);
        else if (riid == IID_IConnectionPoint)
            *ppv = static_cast<IConnectionPoint*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override
    {
        const ULONG c = --m_cRef;
        if (c == 0) delete this;
        return c;
    }

    HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override
    {
        if (!pUnkSink || !pdwCookie) return E_POINTER;
        void* pv = nullptr;
        // The reference QueryInterface adds is the one m_sinks keeps; Unadvise or the destructor
        // releases it.
        if (FAILED(pUnkSink->QueryInterface(IID_IRyBuildEvents, &pv)) || !pv) return E_NOINTERFACE;
        *pdwCookie = ++m_dwLastCookie;
        m_sinks[*pdwCookie] = static_cast<IRyBuildEvents*>(pv);
        return S_OK;
    }
    HRESULT Unadvise(DWORD dwCookie) override
    {
        const auto it = m_sinks.find(dwCookie);
        if (it == m_sinks.end()) return CONNECT_E_NOCONNECTION;
        it->second->Release();
        m_sinks.erase(it);
        return S_OK;
    }

    HRESULT put_MSDevWindowState(LONG lState) override
    {
        if (lState < 0 || lState > 3) return E_INVALIDARG;
        m_lWindowState = lState;
        return S_OK;
    }
    HRESULT CreateBuildRequest(IRyMSDevBuildRequest** pp) override
    {
        if (!pp) return E_POINTER;
        *pp = new MSDevBuildRequest;
        return S_OK;
    }
    HRESULT SubmitBuild(IRyMSDevBuildRequest* pRequest, LONG lFlag) override
    {
        // Only this file's request class is accepted, since its fields are read directly. The cast
        // also gives null for a null request.
        auto* pOwn = dynamic_cast<MSDevBuildRequest*>(pRequest);
        if (!pOwn || pOwn->strWorkspacePath.empty()) return E_INVALIDARG;
        auto job = std::make_unique<Job>();
        int fLast = 0;
        // Fails when no make is submitting or none of its workspaces has the request's path;
        // nothing is held then.
        if (!fPlan(*pOwn, *job, fLast)) return E_FAIL;
        // The make's workspaces wait for its last one: they are built together.
        m_held.push_back(std::move(job));
        // One request to be built at once makes the whole group so. With three workspaces, the
        // first two are only held; the third matches the make's last one, sets fLast, and all
        // three go out as one build.
        m_fHeldAtOnce |= lFlag == 1;
        if (fLast) DispatchHeld();
        return S_OK;
    }
    // The held requests of a submission that ended before its last workspace.
    void DispatchHeld()
    {
        if (m_held.empty()) return;
        std::vector<std::unique_ptr<Job>> group;
        // Emptied before anything runs, so a call that comes back here during the build or its
        // events finds nothing to dispatch twice.
        group.swap(m_held);
        const int fAtOnce = m_fHeldAtOnce;
        m_fHeldAtOnce = 0;
        // Builds on the calling thread and returns after the event has been delivered. This branch
        // stays ahead of the lock below, because Run and FireBuildFinished lock m_mutex
        // themselves.
        if (fAtOnce) {
            Run(group);
            FireBuildFinished();
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // The counts start over only when nothing runs or waits. Otherwise the new group joins
        // them: with 2 of 5 targets done, a group of 3 more shows 2 of 8.
        if (!m_fRunning && m_queue.empty()) m_nDone = m_nTotal = m_fAnyFailed = m_fAnyCancelled = 0;
        for (const auto& pJob : group) m_nTotal += static_cast<int>(pJob->plan.targets.size());
        PostCompileProgress(m_nDone, m_nTotal);
        m_queue.push_back(std::move(group));
        // Starts the worker with the first queued group. After ShutDown has joined it, the thread
        // is no longer joinable and the next group starts a new one.
        if (!m_worker.joinable()) m_worker = std::thread([this] { Work(); });
        m_wake.notify_one();
    }
    HRESULT GetMessages(IRyBuildMessages** pp) override
    {
        if (!pp) return E_POINTER;
        std::vector<Message> messages;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Each message is handed out once: the swap leaves the manager's list empty for the
            // builds that follow.
            messages.swap(m_messages);
        }
        *pp = new BuildMessages(std::move(messages));
        return S_OK;
    }

    // Ends the worker and waits for it. With fCancel the waiting groups are dropped and the
    // running build is cancelled; without it the worker first builds everything queued, since Work
    // returns only on an empty queue.
    void ShutDown(int fCancel)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_fStopping = 1;
            if (fCancel) m_queue.clear();
            m_wake.notify_one();
        }
        if (fCancel && m_fRunning) CancelRunningBuild();
        // Joined without holding m_mutex, which the worker needs to report its results; holding it
        // here would deadlock.
        if (m_worker.joinable()) m_worker.join();
        std::lock_guard<std::mutex> lock(m_mutex);
        // Reset so that the manager can be used again: a worker started later would otherwise
        // leave as soon as its queue ran empty.
        m_fStopping = 0;
    }
    int fBusy()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_fRunning || !m_queue.empty();
    }

private:
    // The request's workspace among the submitting make's, planned from its projects; fLast
    // set when it is the make's last workspace.
    int fPlan(const MSDevBuildRequest& request, Job& job, int& fLast)
    {
        if (!s_pSubmittingMake) return 0;
        RyMakeWorkspace* pWorkspace = nullptr;
        for (const auto& p : s_pSubmittingMake->Workspaces())
            if (p->pkGetSolution() && p->pkGetSolution()->sGetPath().str() == request.strWorkspacePath) {
                pWorkspace = p.get();
                // Compared with the back of the make's list, so the last workspace must be
                // submitted last for the whole group to be dispatched together.
                fLast = p == s_pSubmittingMake->Workspaces().back();
            }
        if (!pWorkspace) return 0;
        fPlanWorkspace(*s_pSubmittingMake, *pWorkspace, job.plan);
        // Ninja's -k takes the number of failures to allow, so "-k 0" becomes "-k 1" and the build
        // stops at the first failure. The loop bound ensures that a value follows the switch.
        if (request.fStopOnError)
            for (size_t i = 0; i + 1 < job.plan.args.size(); ++i)
                if (job.plan.args[i] == "-k") job.plan.args[i + 1] = "1";
        // Only ever switches forcing on; a plan that already forces a rebuild keeps doing so.
        if (request.fForceRebuild) job.plan.fForce = 1;
        // Keyed by design name, by which Report looks up each result; for two targets of the same
        // name the later path counts.
        if (request.pTargets)
            for (const MSDevTarget* p : request.pTargets->Targets()) job.listPaths[p->strDesignName] = p->strListPath;
        job.strSummaryPath = request.strSummaryPath;
        job.strWorkspace = fs::path(request.strWorkspacePath).filename().string();
        job.fClearSummary = request.fClearSummary;
        job.fDeleteWorkspace = request.fDeleteWorkspace;
        return 1;
    }

    // The jobs of one submission as one build; each job's messages, list files, summary and
    // output window as its own build gave them, in the order submitted.
    void Run(const std::vector<std::unique_ptr<Job>>& group, int fShowProgress = 0)
    {
        m_fRunning = 1;
        // Pointers into the jobs, valid because the group outlives the run.
        std::vector<const RyWorkspacePlan*> plans;
        for (const auto& pJob : group) plans.push_back(&pJob->plan);
        std::vector<std::vector<RyTargetResult>> groupResults;
        fRunPlans(plans, groupResults, [this, fShowProgress] {
            if (!fShowProgress) return;
            // Counting and posting under one lock keeps the posted counts rising in order.
            std::lock_guard<std::mutex> lock(m_mutex);
            PostCompileProgress(++m_nDone, m_nTotal);
        });
        // The results are indexed like the plans, so each job gets its own. Reporting starts only
        // after the whole group has been built.
        for (size_t iJob = 0; iJob < group.size(); ++iJob) Report(*group[iJob], std::move(groupResults[iJob]));
        // Cleared after the reports, so a manager that is no longer running has its messages and
        // outcomes in place.
        m_fRunning = 0;
    }

    void Report(const Job& job, std::vector<RyTargetResult> results)
    {
        std::string strSummary;
        std::vector<Message> messages;
        for (const RyTargetResult& result : results) {
            Message msg;
            int iId = 0;
            msg.strText = sTargetMessage(result, &iId);
            msg.lId = iId;
            msg.lTime = static_cast<LONG>(std::time(nullptr));
            const auto it = job.listPaths.find(result.strDesignName);
            // The list file is replaced and holds just this target's message; a target without a
            // listed path is skipped.
            if (it != job.listPaths.end()) fWriteWhole(it->second, msg.strText + "\n", 0);
            strSummary += msg.strText + "\n";
            messages.push_back(std::move(msg));
        }
        // Appends unless the job clears the summary. If only the first of two jobs clears it, the
        // first replaces the file and the second adds its lines below.
        fWriteWhole(job.strSummaryPath, strSummary, !job.fClearSummary);
        if (job.fDeleteWorkspace) RemoveWorkspaceFolder(job.plan.strFolder, job.plan.strGuid, job.plan.strRoot);
        // Locked only now, so the user-interface thread does not wait for the file work above.
        std::lock_guard<std::mutex> lock(m_mutex);
        // Must run before the results are moved into the outcome below.
        for (const RyTargetResult& result : results) {
            m_fAnyFailed |= !result.fBuilt;
            m_fAnyCancelled |= result.fCancelled;
        }
        m_messages.insert(m_messages.end(), messages.begin(), messages.end());
        m_outcomes.push_back({job.strWorkspace, std::move(results)});
    }

    // The worker's loop: waits for a group, builds it with progress, then posts the event to the
    // user-interface thread.
    void Work()
    {
        while (true) {
            std::vector<std::unique_ptr<Job>> group;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                // The condition is tested before sleeping and after each wake, so a notification
                // sent while the worker was building is not lost.
                m_wake.wait(lock, [this] { return m_fStopping || !m_queue.empty(); });
                // An empty queue here means the manager is stopping. Groups still queued are built
                // first.
                if (m_queue.empty()) return;
                group = std::move(m_queue.front());
                m_queue.pop_front();
                // Set under the same lock as the removal, so fBusy and ShutDown cannot find the
                // group neither queued nor running.
                m_fRunning = 1;
            }
            Run(group, 1);
            // The event comes on the user-interface thread.
            if (QCoreApplication* pApp = QCoreApplication::instance()) {
                // Keeps the manager alive until the posted event has run. The matching Release
                // happens on the application's thread, so if it is the last one, the destructor
                // joins the worker from outside it.
                AddRef();
                QMetaObject::invokeMethod(
                    pApp,
                    [this] {
                        FireBuildFinished();
                        Release();
                    },
                    Qt::QueuedConnection);
            }
        }
    }

    // Takes the finished outcomes, shows their windows and then calls the sinks. It runs on the
    // submitting thread for builds made at once and on the application's thread for queued ones.
    void FireBuildFinished()
    {
        std::vector<Outcome> outcomes;
        int fIdle = 0, fFailed = 0, fCancelled = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Taken under the lock but shown after it: a sink that calls GetMessages locks the
            // same mutex.
            outcomes.swap(m_outcomes);
            // With two groups queued, the first one's event normally finds the second waiting or
            // running and leaves the status window open. The total stays 0 on a manager that never
            // queued anything, which then has no "Compile" to end.
            fIdle = !m_fRunning && m_queue.empty() && m_nTotal > 0;
            fFailed = m_fAnyFailed;
            fCancelled = m_fAnyCancelled;
        }
        // The last queued build ends the status window's "Compile".
        if (fIdle) FinishResumedGenStatus(fCancelled, fFailed);
        for (const Outcome& outcome : outcomes) ShowBuildOutput(outcome, m_lWindowState);
        std::vector<IRyBuildEvents*> sinks;
        // The sinks are copied with a reference each, since a handler may call Unadvise, which
        // would change the map during the loop and could free the sink being called.
        for (auto& sink : m_sinks) {
            sink.second->AddRef();
            sinks.push_back(sink.second);
        }
        for (IRyBuildEvents* p : sinks) {
            p->BuildFinished();
            p->Release();
        }
    }

    std::atomic<ULONG> m_cRef{1};
    std::map<DWORD, IRyBuildEvents*> m_sinks;
    // Incremented before use, so the first cookie is 1 and 0 names no connection at the start.
    DWORD m_dwLastCookie = 0;
    LONG m_lWindowState = 3;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Each entry the jobs of one submission.
    std::deque<std::vector<std::unique_ptr<Job>>> m_queue;
    // The submitting make's jobs until its last workspace comes, and whether one was to be
    // built at once; only the submitting thread touches them.
    std::vector<std::unique_ptr<Job>> m_held;
    int m_fHeldAtOnce = 0;
    std::vector<Message> m_messages;
    std::vector<Outcome> m_outcomes;
    std::thread m_worker;
    int m_fStopping = 0;
    // Atomic because ShutDown reads it outside the lock while the worker may be changing it.
    std::atomic<int> m_fRunning{0};
    // The queued builds' targets since the manager was last idle, those done, and whether one
    // failed or was cancelled.
    int m_nTotal = 0, m_nDone = 0, m_fAnyFailed = 0, m_fAnyCancelled = 0;
};

class BuildMgrFactory : public RyComObject<IClassFactory> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        return RyComObject<IClassFactory>::QueryInterface(riid, ppv);
    }
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        // Aggregation is not supported, so an outer object is refused.
        if (pUnkOuter) return E_NOINTERFACE;
        auto* pMgr = new BuildRequestMgr;
        const HRESULT hr = pMgr->QueryInterface(riid, ppv);
        // Drops the creator's reference. If QueryInterface succeeded, the count goes from 2 to 1
        // and the caller owns the manager; if it failed, it goes from 1 to 0 and the manager is
        // deleted.
        static_cast<IRyBuildRequestMgr*>(pMgr)->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

// When set, it replaces the built-in factory for all class ids; while empty, OwnClassObject
// answers.
RyClassObjectSource s_source;

HRESULT OwnClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!(clsid == CLSID_RyBuildRequestMgr)) return REGDB_E_CLASSNOTREG;
    auto* pFactory = new BuildMgrFactory;
    const HRESULT hr = pFactory->QueryInterface(riid, ppv);
    // Same balance as in CreateInstance: the caller's reference remains on success, and the
    // factory goes away on failure.
    pFactory->Release();
    return hr;
}
} // namespace

HRESULT RyGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return s_source ? s_source(clsid, riid, ppv) : OwnClassObject(clsid, riid, ppv);
}

void SetClassObjectSource(RyClassObjectSource source) { s_source = std::move(source); }

void SetSubmittingMake(Ry32WinCMake* pMake)
{
    // A submission that ended before its last workspace builds what it submitted.
    if (!pMake) {
        BuildRequestMgr* pMgr = nullptr;
        {
            std::lock_guard<std::mutex> lock(s_ownMutex);
            pMgr = s_pOwnManager;
        }
        // Called after s_ownMutex is released, because a group to be built at once runs its whole
        // build and its events inside this call.
        if (pMgr) pMgr->DispatchHeld();
    }
    s_pSubmittingMake = pMake;
}

void ShutDownOwnBuildManager(int fCancel)
{
    BuildRequestMgr* pMgr = nullptr;
    {
        std::lock_guard<std::mutex> lock(s_ownMutex);
        pMgr = s_pOwnManager;
    }
    // Outside the lock, since ShutDown can wait for a whole build and fOwnBuildManagerBusy needs
    // the same mutex meanwhile.
    if (pMgr) pMgr->ShutDown(fCancel);
}

int fOwnBuildManagerBusy()
{
    // Held across fBusy: the destructor needs this mutex to clear the pointer, so the manager
    // cannot finish going away during the question. The order is s_ownMutex first, then m_mutex.
    std::lock_guard<std::mutex> lock(s_ownMutex);
    return s_pOwnManager && s_pOwnManager->fBusy();
}
