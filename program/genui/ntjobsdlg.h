// The job lists of the Windows NT and Java build servers: the jobs of the developer's user and
// model, their deletion, the two orders, their listings in the source editor, and each finished
// job's result written back as the status of its object on its list.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"

#include <memory>
#include <string>
#include <vector>

class JnBuildOptions;
class RyConversation;
class RyRPCConversation;

// One job of a server's list, as its 243-byte record gives it.
class RyServerJobEntry {
public:
    static constexpr int kRecordLen = 243;

    // The record's bytes (a shorter one is padded with zero bytes).
    explicit RyServerJobEntry(const std::string& strRecord);

    const std::string& sName() const { return m_strName; }
    const std::string& sImplementation() const { return m_strImplementation; }
    const std::string& sJobId() const { return m_strJobId; }
    const std::string& sDate() const { return m_strDate; }
    const std::string& sTime() const { return m_strTime; }
    // The date, two blanks and the time.
    std::string sSubmitted() const { return m_strDate + "  " + m_strTime; }
    int iGetStatus() const { return m_iStatus; }
    // The status's text, empty for a status without one.
    static const char* pszGetStatusText(int iStatus);
    // The grid row: name, implementation name, status and submission, tab-separated, each cut.
    std::string sGetRow() const;
    // The listing's file name: the implementation's base name up to its first ".", then
    // ".lst"; empty when no name is left. A server's path never leaves its base name.
    std::string sListingName() const;

private:
    std::string m_strJobId;
    std::string m_strDate;
    std::string m_strTime;
    std::string m_strName;
    std::string m_strImplementation;
    int m_iStatus = -1;
};

using RyServerJobList = std::vector<std::unique_ptr<RyServerJobEntry>>;
using RyServerJobCompare = int (*)(const RyServerJobEntry*, const RyServerJobEntry*);

// By name ascending; by submission newest first ("MM/DD/YYYY" read as "YYYY/MM/DD"); both
// case-insensitive.
int iCompareByName(const RyServerJobEntry* p1, const RyServerJobEntry* p2);
int iCompareBySubmitted(const RyServerJobEntry* p1, const RyServerJobEntry* p2);
// The submission's sort key: its first ten characters as characters 7 to 10, 6, 1 to 5.
std::string sServerSubmittedKey(const std::string& strSubmitted);
void SortServerJobs(RyServerJobList& jobs, RyServerJobCompare pfnCompare);

// The NT server's jobs: a negative count logs E-BLD-1804 and lists nothing; a job that cannot
// be read is left out. Answers 0 when the list could not be read.
int CollectNTJobs(RyRPCConversation& conv, RyServerJobList& jobs);
// The Java server's jobs from "StatusStart" and "Status" until a status of 99; a failed call
// logs E-BLD-1804. Answers 0 when "StatusStart" failed.
int CollectJavaJobs(RyConversation& conv, RyServerJobList& jobs);
// Deletes one job on the server (E-BLD-1806 when refused); 1 when it was deleted.
int fDeleteNTJob(RyRPCConversation& conv, const RyServerJobEntry& job);
int fDeleteJavaJob(RyConversation& conv, const RyServerJobEntry& job);
// Writes the finished jobs' results, oldest first so a newer one wins: NT 3, 4 "Failed_build"
// and 5, 7 "Built"; Java 4 "Failed_build" and 5, 7 "Built". The list is left sorted by
// submission. Answers the number recorded.
int RecordServerJobResults(RyServerJobList& jobs, int fJava);

// The folder the listings are written to: the process's private folder; empty when it cannot
// be made.
std::string sListingFolder();
// Fetches the job's listing from the NT server (its job id) or the Java server ("RtvFile",
// the system's "srvsrcdir") into the file of the private folder; 1 when it was written whole.
int fFetchNTListing(RyRPCConversation& conv, const RyServerJobEntry& job, const std::string& strPath);
int fRetrieveJavaListing(RyConversation& conv, const std::string& strName, const std::string& strPath);

// Remote NT Job Status, and the Java dialog built on it: the grid of the server's jobs.
class JnWinServerJobsDlg : public JnWinDialog {
public:
    ~JnWinServerJobsDlg() override;

    void Pressed(int iControlId) override;
    void GridDoubleClick() override;

    void Refresh();
    void ToggleSort();
    void DeleteSelectedJobs();
    void ViewListings();
    virtual void DeleteSuccessfulJobs() = 0;
    // The buttons from the first selected job.
    void UpdateButtons();

    const RyServerJobList& Jobs() const { return m_jobs; }
    JnWinHgrid& Grid() { return m_grid; }

protected:
    JnWinServerJobsDlg(Window* pOwner, RyConversation* pConv, int fJava);
    // Shows the dialog once the derived dialog is made.
    void Start();
    virtual void CollectJobs() = 0;
    virtual void DeleteJob(const RyServerJobEntry& job) = 0;
    // The listing's file in the private folder, fetched; empty when it could not be.
    virtual std::string FetchListing(const RyServerJobEntry& job) = 0;
    std::vector<RyServerJobEntry*> SelectedJobs();
    static void ShowStatus(int idText);

    Window* m_pOwner;
    RyConversation* m_pConv;
    int m_fJava;
    RyServerJobList m_jobs;
    RyServerJobCompare m_pfnCompare;
    JnWinHgrid m_grid;
    PushButton m_refresh;
    PushButton m_delete;
    PushButton m_close;
    PushButton m_sort;
    PushButton m_viewListing;
    CheckBox m_deleteJobs;
};

class JnWinNTJobsDlg : public JnWinServerJobsDlg {
public:
    // Runs modally over the list window; the build options are not used.
    JnWinNTJobsDlg(Window* pOwner, RyRPCConversation* pConv, JnBuildOptions* pOptions);
    void DeleteSuccessfulJobs() override;

private:
    void CollectJobs() override;
    void DeleteJob(const RyServerJobEntry& job) override;
    std::string FetchListing(const RyServerJobEntry& job) override;
    RyRPCConversation* m_pNT;
};

class RyWinJavaJobsDlg : public JnWinServerJobsDlg {
public:
    // Runs modally over the list window; the build options are not used.
    RyWinJavaJobsDlg(Window* pOwner, RyConversation* pConv, JnBuildOptions* pOptions);
    ~RyWinJavaJobsDlg() override;
    void DeleteSuccessfulJobs() override;

private:
    void CollectJobs() override;
    void DeleteJob(const RyServerJobEntry& job) override;
    std::string FetchListing(const RyServerJobEntry& job) override;
};
