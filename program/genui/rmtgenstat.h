// Remote Generation and Build: the jobs of the remote generation server's job folder with
// their states, their logs in the source editor, their deletion, and the merge of a finished
// job's model back into the open model.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"

#include <string>
#include <vector>

// The job names of the job folder's files "*.OR?" in upper case, each job once: a ".ORC"
// gives way to its stamp's ".ORL", a ".ORL" to its ".ORM"; newest stamp first.
std::vector<std::string> RemoteGenJobNames(const std::vector<std::string>& files);
// The state letter of a job name (the fourth of its extension), 0 for none.
char cRemoteGenState(const std::string& strName);

class JnWinRmtGenStatus : public JnWinDialog {
public:
    // Reads the list's settings of "Remote Generation" and runs modally.
    explicit JnWinRmtGenStatus(Window* pOwner);
    ~JnWinRmtGenStatus() override;

    void Pressed(int iControlId) override;
    // Delete: the selected jobs that are not running, each confirmed.
    void OKed() override;
    void GridDoubleClick() override;

    void Refresh();
    void UpdateButtons();
    void DisplayLogs();
    void MergeModel();

    JnWinHgrid& Grid() { return m_grid; }
    const std::vector<std::string>& Names() const { return m_names; }
    const std::string& JobFolder() const { return m_strJobFolder; }

private:
    std::vector<std::string> SelectedNames();

    std::string m_strShareFolder;
    std::string m_strJobFolder;
    std::string m_strMergeStamp;
    std::vector<std::string> m_names;
    JnWinHgrid m_grid;
    PushButton m_displayLog;
    PushButton m_delete;
    PushButton m_merge;
};
