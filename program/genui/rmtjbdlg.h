// Remote Job Status: the developer's AS/400 compile jobs of the open configuration, their
// hold, release, end and deletion, and each finished job's result written back into the
// model as the status of its object on its list.
#pragma once

#include "program/genui/rmtjob.h"

#include "platform/rygui/rycontrol.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"

#include <memory>
#include <vector>

class JnBuildOptions;
class RyConversation;

using RyRemoteJobList = std::vector<std::unique_ptr<RyRemoteJobEntry>>;
using RyRemoteJobCompare = int (*)(const RyRemoteJobEntry*, const RyRemoteJobEntry*);

// Asks YJNRTVJOBX for the jobs of the system's user and the open model until the host
// answers a non-zero code (a failed call logs E-BLD-1278), then asks each not-completed job
// (status 2) for its status again.
void CollectRemoteJobs(RyConversation& conv, RyRemoteJobList& jobs);
// Sorts the list by the comparison, stable.
void SortRemoteJobs(RyRemoteJobList& jobs, RyRemoteJobCompare pfnCompare);
// A finished job's result: the text holding its tag, and 0 for "Built" or 1 for "Failed_build".
struct RyJobResult {
    const std::string* pText;
    int iResult;
};
// Writes the results in order on the memberships their tags name, a later one over an earlier
// one. The memberships are looked up through one index a call. Answers the number recorded.
int RecordJobResults(const std::vector<RyJobResult>& results);
// Writes each finished job's result (status 0 "Built", 1 "Failed_build") on its object's
// membership of its list, as the job's tag names them; newer jobs win over older ones. The
// list is left sorted by submission. The memberships are looked up through one index a call.
// Answers the number of jobs recorded.
int RecordRemoteJobResults(RyRemoteJobList& jobs);

class JnWinRmtJobsDlg : public JnWinDialog {
public:
    // Runs modally over the list window; the build options are not used.
    JnWinRmtJobsDlg(Window* pOwner, RyConversation* pConv, JnBuildOptions* pOptions);
    ~JnWinRmtJobsDlg() override;

    void Pressed(int iControlId) override;
    // Delete: the selected jobs.
    void OKed() override;

    void Refresh();
    void ToggleSort();
    void ChangeSelectedJobs(int iAction);
    void DeleteSuccessfulJobs();

    // The job list in grid order and the grid.
    const RyRemoteJobList& Jobs() const { return m_jobs; }
    JnWinHgrid& Grid() { return m_grid; }

private:
    int iCollectJobs();
    std::vector<RyRemoteJobEntry*> SelectedJobs();
    void ShowStatus(int idText);

    Window* m_pOwner;
    RyConversation* m_pConv;
    RyRemoteJobList m_jobs;
    RyRemoteJobCompare m_pfnCompare;
    JnWinHgrid m_grid;
    PushButton m_refresh;
    PushButton m_sort;
    PushButton m_close;
    PushButton m_delete;
    RadioButton m_hold;
    RadioButton m_release;
    RadioButton m_end;
    CheckBox m_deleteJobs;
};
