// The remote generation status dialog: the job folder's names, the logs, deletion and merge.
#include "program/genui/rmtgenstat.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/rmtgenpath.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/remotejobs.h"
#include "resources/ids/ui/remotejobs.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unordered_set>

namespace {
namespace fs = std::filesystem;
// Deletion has no id in this list: its button is made with IDOK, which Pressed hands to the base
// dialog, and the deleting itself is done in OKed.
constexpr int kGridId = 10;
constexpr int kRefreshId = 1200;
constexpr int kCloseId = 1072;
constexpr int kDisplayLogId = 2054;
constexpr int kMergeId = 2152;

std::string Res(int id) { return RyResText(id); }

std::string Option(int idKey, const char* pszDefault)
{
    return pszGetBuildOption(Res(kTxtRemoteGenSection).c_str(), Res(idKey).c_str(), pszDefault).str();
}

// Callers pass null once a step is done, to end the message they set before it. Without a main
// frame the text is dropped.
void MainStatus(const char* pszText)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIStatusText(pszText);
}

// The stamp of a job name: before its ".", when it is of the stamp's form; else empty.
std::string StampOf(const std::string& strName)
{
    // An empty answer must not be used in a path: the share folder plus "/" plus nothing is the
    // share folder itself. OKed and MergeModel both test for it first.
    const size_t nDot = strName.find('.');
    const std::string strStamp = nDot == std::string::npos ? "" : strName.substr(0, nDot);
    return fIsRemoteGenStamp(strStamp) ? strStamp : "";
}

std::string WithState(const std::string& strName, char cState)
{
    // The state is the last character of the name, so "A.ORL" with 'C' becomes "A.ORC". The test
    // is needed because back() on an empty string is undefined.
    std::string str = strName;
    if (!str.empty()) str.back() = cState;
    return str;
}

const char* pszStateText(char cState)
{
    switch (cState) {
    case 'R': return RyResText(kTxtRmtGenOnQueue);
    case 'P': return RyResText(kTxtRmtGenExecuting);
    case 'H': return RyResText(kTxtRmtGenOnHold);
    case 'C': return RyResText(kTxtRmtGenAbnormal);
    case 'L': return RyResText(kTxtRmtGenCompleted);
    case 'M': return RyResText(kTxtRmtGenMerged);
    default: return RyResText(kTxtRmtGenUnknown);
    }
}
} // namespace

char cRemoteGenState(const std::string& strName)
{
    // The last "." must be followed by exactly three characters. In "JOB.ORL" it is at 3, the size
    // is 7, and the state is the character at 6, 'L'. Other forms give 0, which is shown as an
    // unknown state.
    const size_t nDot = strName.rfind('.');
    return nDot != std::string::npos && strName.size() == nDot + 4 ? strName[nDot + 3] : 0;
}

std::vector<std::string> RemoteGenJobNames(const std::vector<std::string>& files)
{
    std::vector<std::string> names;
    std::unordered_set<std::string> present;
    for (const std::string& str : files) {
        // Names are compared in upper case, so "a.orl" and "A.ORL" count as one job file.
        const std::string strName = RyStrUpper(str);
        const size_t nDot = strName.rfind('.');
        // Just ".OR" is checked here, not the state letter: "A.ORX" is listed too, with the text
        // for an unknown state.
        if (nDot == std::string::npos || strName.size() != nDot + 4 || strName.compare(nDot, 3, ".OR") != 0) continue;
        if (present.insert(strName).second) names.push_back(strName);
    }
    // The set must be complete before this step, since a job's files can come in any order. It is
    // not changed while names are dropped: of A.ORC, A.ORL and A.ORM, the first goes because of
    // the second and the second because of the third, leaving A.ORM. An A.ORC beside A.ORM with no
    // A.ORL stays.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& str) {
                                   const char c = cRemoteGenState(str);
                                   return (c == 'C' && present.count(WithState(str, 'L'))) ||
                                          (c == 'L' && present.count(WithState(str, 'M')));
                               }),
                names.end());
    // Descending order, without regard to case.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return RyStrCmpI(a.c_str(), b.c_str()) > 0; });
    return names;
}

JnWinRmtGenStatus::JnWinRmtGenStatus(Window* pOwner)
    : JnWinDialog(pOwner, kDlgRemoteGenStatus), m_grid(this, "G_RMTGEN", kGridId, 0, false),
      m_displayLog(this, kDisplayLogId), m_delete(this, IDOK), m_merge(this, kMergeId)
{
    const std::string strServer = Option(kTxtRemoteGenServerKey, "");
    const std::string strShare = Option(kTxtRemoteGenShareKey, Res(kTxtRemoteGenShareDefault).c_str());
    const std::string strDirectory = Option(kTxtDefaultsDirectory, "");
    // The share has a default, but the server and directory do not. When either is empty, the job
    // folder stays empty and Refresh shows an empty grid.
    if (!strServer.empty() && !strDirectory.empty()) {
        m_strShareFolder = sRemoteGenFolder(strServer, strShare, strDirectory);
        if (!m_strShareFolder.empty()) {
            m_strJobFolder = m_strShareFolder + "/" + Res(kTxtRemoteGenJobFolder);
            // With server SRV, share S and directory D, the caption text is followed by
            // \\SRV\S\D\.
            std::string strCaption =
                Res(kTxtRemoteBuildCaption) + "\\\\" + strServer + "\\" + strShare + "\\" + strDirectory + "\\";
            SetCaption(strCaption.c_str());
        }
    }
    m_grid.Message(GM_MULTISELECT, 1, 0);
    // The buttons depend on the states of the selected jobs, so they are worked out again at each
    // change of the selection.
    if (QTableView* pView = m_grid.Grid()->View(); pView && pView->selectionModel())
        QObject::connect(pView->selectionModel(), &QItemSelectionModel::selectionChanged,
                         [this](const QItemSelection&, const QItemSelection&) { UpdateButtons(); });
    Refresh();
    Show();
}

JnWinRmtGenStatus::~JnWinRmtGenStatus() { m_grid.ReSet(); }

void JnWinRmtGenStatus::Refresh()
{
    m_grid.ReSet();
    MainStatus(RyResText(kTxtCheckingRemoteStatus));
    std::vector<std::string> files;
    // The error code keeps an unreachable folder from throwing. The loop then ends, and the names
    // read so far are still listed.
    std::error_code error;
    if (!m_strJobFolder.empty())
        for (fs::directory_iterator it(fs::path(m_strJobFolder), error), end; !error && it != end; it.increment(error))
            files.push_back(it->path().filename().string());
    m_names = RemoteGenJobNames(files);
    for (const std::string& strName : m_names) {
        struct stat st {};
        // A file that can't be read any more, such as one removed since the folder was listed,
        // keeps its row with a time of 0.
        const int32_t lTime =
            stat((m_strJobFolder + "/" + strName).c_str(), &st) == 0 ? static_cast<int32_t>(st.st_mtime) : 0;
        const RyCTime time(lTime);
        char szRow[256];
        // Each column is padded and cut to its width, so a row has at most 32 + 3 * 24 + 3 tabs =
        // 107 characters and fits the buffer.
        std::snprintf(szRow, sizeof szRow, "%-32.32s\t%-24.24s\t%-24.24s\t%-24.24s", strName.c_str(),
                      pszStateText(cRemoteGenState(strName)), time.GetShortDate(), time.GetTime(0));
        // One row is added for each name, in the order of m_names. SelectedNames relies on this
        // when it uses a row number as an index.
        m_grid.Add(nullptr, szRow, 0);
    }
    MainStatus(nullptr);
    m_grid.Update();
    m_grid.Show();
    UpdateButtons();
}

std::vector<std::string> JnWinRmtGenStatus::SelectedNames()
{
    std::vector<std::string> selected;
    // Row numbers outside m_names are passed over rather than used as an index.
    for (int iRow : m_grid.SelectedRows())
        if (iRow >= 0 && iRow < static_cast<int>(m_names.size()))
            selected.push_back(m_names[static_cast<size_t>(iRow)]);
    return selected;
}

void JnWinRmtGenStatus::UpdateButtons()
{
    int fLog = 0, fDelete = 0, fMerge = 0, n = 0;
    for (const std::string& strName : SelectedNames()) {
        const char c = cRemoteGenState(strName);
        if (c == 'R' || c == 'C' || c == 'L' || c == 'H' || c == 'M') fDelete = 1;
        if (c == 'L') fLog = fMerge = 1;
        if (c == 'M') fLog = 1;
        // This must follow the state tests, so that it overrides them: with two completed jobs the
        // second sets both flags again, and the count of 2 clears them. Deletion stays possible
        // for several jobs, and one deletable job among them is enough, as OKed skips the running
        // ones.
        if (++n > 1) fLog = fMerge = 0;
    }
    fLog ? m_displayLog.Enable() : m_displayLog.Disable();
    fDelete ? m_delete.Enable() : m_delete.Disable();
    fMerge ? m_merge.Enable() : m_merge.Disable();
}

void JnWinRmtGenStatus::Pressed(int iControlId)
{
    switch (iControlId) {
    case kCloseId: EndDlg(1); return;
    case kRefreshId: Refresh(); return;
    case kDisplayLogId: DisplayLogs(); return;
    case kMergeId: MergeModel(); return;
    default: JnWinDialog::Pressed(iControlId); return;
    }
}

void JnWinRmtGenStatus::GridDoubleClick()
{
    // A double click doesn't look at the log button's state. DisplayLogs picks out the jobs that
    // have a log, so a queued job opens nothing.
    if (!SelectedNames().empty()) DisplayLogs();
}

void JnWinRmtGenStatus::DisplayLogs()
{
    const std::vector<std::string> selected = SelectedNames();
    if (selected.empty()) return;
    char szEditor[RY_MAX_PATH] = "";
    GetDefault("Build", "Source Editor", "notepad", szEditor);
    std::string strEditor = szEditor;
    // A setting of blanks alone becomes empty here; the next line then erases from npos + 1, which
    // is 0, and leaves it empty. It is treated like Notepad below.
    strEditor.erase(0, strEditor.find_first_not_of(" \t"));
    strEditor.erase(strEditor.find_last_not_of(" \t") + 1);
    // Each log is one argument: a path with a blank stays whole.
    std::vector<std::string> logs;
    for (const std::string& strName : selected) {
        MainStatus(RyResText(kTxtRetrievingRemoteLog));
        const char c = cRemoteGenState(strName);
        // The log is the job's 'L' file, also after a merge: for A.ORM, A.ORL is opened.
        if (c == 'L' || c == 'M') logs.push_back(m_strJobFolder + "/" + WithState(strName, 'L'));
        MainStatus(nullptr);
    }
    if (logs.empty()) return;
    // Here each log is opened by a call of its own. Another editor is started once, with all the
    // logs as its arguments.
    if (strEditor.empty() || RyStrCmpI(strEditor.c_str(), "notepad") == 0 ||
        RyStrCmpI(strEditor.c_str(), "notepad.exe") == 0) {
        for (const std::string& str : logs) RyGetModalService()->OpenUrl(str.c_str());
    } else {
        RyGetModalService()->StartProcess(strEditor.c_str(), logs, nullptr);
    }
}

void JnWinRmtGenStatus::OKed()
{
    const std::vector<std::string> selected = SelectedNames();
    if (selected.empty()) return;
    for (const std::string& strName : selected) {
        const char c = cRemoteGenState(strName);
        const std::string strStamp = StampOf(strName);
        // A running job stays; a name without a stamp's form names no folder to remove.
        if (c == 'P' || strStamp.empty()) continue;
        char szText[512];
        std::snprintf(szText, sizeof szText, RyResText(kTxtConfirmDeleteRmtGen), strName.c_str());
        // Each job is confirmed separately, and a No keeps that job and goes on to the next.
        if (RyGetModalService()->MessageBox(szText, RyResText(kTxtConfirmDeleteRmtGenCaption), MB_YESNO | MB_ICONSTOP,
                                            this) == IDNO)
            continue;
        MainStatus(RyResText(kTxtDeletingRemoteJob));
        std::error_code error;
        fs::remove(fs::path(m_strJobFolder + "/" + strName), error);
        if (c == 'M') fs::remove(fs::path(m_strJobFolder + "/" + WithState(strName, 'L')), error);
        // Refresh hides a 'C' file just while its 'L' file exists. If A.ORL went alone, an A.ORC
        // beside it would come back in the list as an abnormal end.
        if (c == 'L') fs::remove(fs::path(m_strJobFolder + "/" + WithState(strName, 'C')), error);
        const fs::path folder(m_strShareFolder + "/" + strStamp);
        // symlink_status doesn't follow a link, so a link in place of the job's folder is left
        // alone. Failed removals are not reported; the Refresh at the end shows the job files that
        // remain.
        if (fs::is_directory(fs::symlink_status(folder, error))) fs::remove_all(folder, error);
        MainStatus(nullptr);
    }
    Refresh();
}

void JnWinRmtGenStatus::MergeModel()
{
    const std::vector<std::string> selected = SelectedNames();
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (selected.empty() || !pMdl) return;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    // Every way out after this point must call it, or the busy texts stay in the frame.
    auto EndBusy = [&]() {
        MainStatus(nullptr);
        if (pFrame) pFrame->SetMDIChildStatusText(nullptr);
    };
    MainStatus(RyResText(kTxtInitializingRemoteMerge));
    MainStatus(RyResText(kTxtMergingRemoteModel));
    RyErrStore* pStore = pk_APP ? pk_APP->pkErrStore : nullptr;
    // The loop runs over its own copy of the names, because Refresh rebuilds m_names and the grid
    // after each merge.
    for (const std::string& strName : selected) {
        if (cRemoteGenState(strName) != 'L') continue;
        m_strMergeStamp = StampOf(strName);
        // The result files carry the open model's base name: for a model path ending in SALES.MDL,
        // the stem is SALES.
        const std::string strModel = fs::path(pMdl->ModelPath()).stem().string();
        if (m_strMergeStamp.empty() || strModel.empty()) {
            EndBusy();
            return;
        }
        const std::string strStem = m_strShareFolder + "/" + m_strMergeStamp + "/" + strModel;
        std::error_code error;
        // An .RMC file that is already there is used as it is; the .RMW file is renamed just when
        // there is none.
        if (!fs::exists(fs::path(strStem + ".RMC"), error) && fs::exists(fs::path(strStem + ".RMW"), error))
            fs::rename(fs::path(strStem + ".RMW"), fs::path(strStem + ".RMC"), error);
        DWORD dwObjects = 0, dwTriples = 0;
        const std::string strRequest = m_strJobFolder + "/" + m_strMergeStamp + ".ORC";
        const int fMerged = pMdl->MergeModel((strStem + ".RMC").c_str(), strRequest.c_str(), dwObjects, dwTriples);
        // The counts are reported before the result is tested, so a failed merge reports them too.
        // They start at 0 to be defined in that case.
        RaiseError(kMsgRemoteMergeResults, 0, static_cast<unsigned long>(dwObjects),
                   static_cast<unsigned long>(dwTriples));
        if (pStore) pStore->GoneIdle();
        // A failed merge also ends the run for the selected jobs after it.
        if (!fMerged) {
            EndBusy();
            Refresh();
            return;
        }
        Refresh();
    }
    EndBusy();
    if (pStore) pStore->GoneIdle();
    Refresh();
}
