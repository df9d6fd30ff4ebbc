// One compile job of an AS/400 host's job queue, as YJNRTVJOBX answers it: its fields, the
// texts the job list shows, the actions its status allows, and the calls that change and
// delete it on the host.
#pragma once

#include <string>

class RyConversation;

class RyRemoteJobEntry {
public:
    // The parameter's size and the places of its answered fields.
    static constexpr int kRecordLen = 124;
    static constexpr int kUserAt = 1, kUserLen = 10;
    static constexpr int kNumberAt = 41, kNumberLen = 6;
    static constexpr int kNameAt = 47, kNameLen = 10;
    static constexpr int kStatusAt = 57;
    static constexpr int kDateAt = 58, kDateLen = 10;
    static constexpr int kTimeAt = 68, kTimeLen = 6;
    static constexpr int kTextAt = 74, kTextLen = 50;

    // The actions of YJNCHGJOBC.
    enum : int { kHold = 5, kStatus = 6, kRelease = 8, kEnd = 9 };

    // The answer of YJNRTVJOBX as text (at least kRecordLen characters; a shorter one is
    // padded with blanks).
    explicit RyRemoteJobEntry(const std::string& strAnswer);

    // Whether the job's status allows the action: hold 3, 4; release 2, 3, 5; end 3, 4, 5.
    int fAllows(int iAction) const;
    // Sends the action; the job takes the status the host answers. 1 when the host took it.
    int fChangeJob(int iAction);
    // Removes the job from the host's list; 1 when the host did.
    int fDeleteJob();

    // "number/user/name", the user up to its first blank.
    std::string sGetJobId() const;
    // The date, a blank and the time as "hh:mm:ss".
    std::string sGetSubmitted() const;
    std::string sGetTime() const;
    // The status's text, empty for a status without one.
    static const char* pszGetStatusText(int iStatus);
    // The grid row: text, job id, status, submission and the system, tab-separated, each cut.
    std::string sGetRow(const char* pszSystem) const;

    const std::string& sUser() const { return m_strUser; }
    const std::string& sNumber() const { return m_strNumber; }
    const std::string& sName() const { return m_strName; }
    const std::string& sDate() const { return m_strDate; }
    const std::string& sText() const { return m_strText; }
    int iGetStatus() const { return m_iStatus; }

private:
    std::string m_strUser;
    std::string m_strNumber;
    std::string m_strName;
    char m_cStatus = ' ';
    std::string m_strDate;
    std::string m_strTime;
    std::string m_strText;
    int m_iStatus = -1;
};

// The orders of the job list: greater than zero when the first sorts after the second.
// By text ascending, by job id descending, by submission newest first; case-insensitive.
int iCompareByName(const RyRemoteJobEntry* p1, const RyRemoteJobEntry* p2);
int iCompareByJob(const RyRemoteJobEntry* p1, const RyRemoteJobEntry* p2);
int iCompareBySubmitted(const RyRemoteJobEntry* p1, const RyRemoteJobEntry* p2);
// The submission's sort key: "DD/MM/YYYY" read as "YYYY/MM/DD", the rest as it is.
std::string sSubmittedKey(const std::string& strSubmitted);

// Calls the host program with the block (text, converted to and from the host code page) in
// mode iMode; the answer replaces the block. 1 when the call went through.
int fCallJobProgram(RyConversation& conv, const char* pszProgram, std::string& strBlock, int iMode);
