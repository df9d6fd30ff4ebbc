// The error store: every message the system reports while it runs, kept in a temporary
// message file of one record a line and counted by type, with the message-id filter, the
// size limit of the file, and the message log window it brings up.
#pragma once

#include "winbase/error/errhost.h"
#include "winbase/error/errtemp.h"

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>
#include <vector>

class JnObj;
class JnFileDesc;
class RyErrObjectAccess;

// Message types, from the severity letter of a message's code.
enum : unsigned {
    RY_ERR_WARNING = 0,
    RY_ERR_ERROR = 1,
    RY_ERR_SYSTEM = 2,
    RY_ERR_INFORMATION = 3,
};

// How a message is raised: 0 log only, 1 message box, 4 note the message number only.
// Any other non-zero value logs only in batch mode.
enum RyErrDisplayWindowMode : int {
    RY_ERR_LOG = 0,
    RY_ERR_MESSAGE_BOX = 1,
    RY_ERR_ID_ONLY = 4,
};

// One message of the store, built from a formatted text or from a record of the file.
class RyErrMessage {
public:
    RyErrMessage() = default;

    // Builds the message from a text that begins with its code; non-zero when it is to be
    // logged (it has a code, its object is valid and the application has a store).
    int fSetFromText(int iMsgNum, const char* pszText, JnObj* pObj, int32_t surFunction, int32_t surBlock);
    // Fills every field from one line of a message file (without or with its line break);
    // non-zero when the line is a whole record about a valid object.
    int fSetFromRecord(const char* pszLine);
    // The record line, with its line break; the object name field is one space unless
    // fWithName is set.
    std::string strRecord(int fWithName) const;
    // Date and time from a C time value.
    void SetDateTime(time_t tWhen);

    const char* pszGetText() const { return m_strText; }
    unsigned uGetType() const { return m_uType; }
    const char* pszGetIdText() const { return m_strIdText; }
    const char* pszGetDate() const { return m_strDate; }
    const char* pszGetTime() const { return m_strTime; }
    int32_t iGetMsgNum() const { return m_iMsgNum; }
    const char* pszGetObjName() const { return m_strObjName; }
    int32_t iGetObjTypeId() const { return m_iObjTypeId; }
    int32_t surGetObj() const { return m_surObj; }
    int32_t surGetFunction() const { return m_surFunction; }
    int32_t surGetBlock() const { return m_surBlock; }
    int fIsWarningOrInformation() const { return m_uType == RY_ERR_WARNING || m_uType == RY_ERR_INFORMATION; }

    void SetObjName(const char* pszName) { m_strObjName = pszName; }

private:
    RyString m_strText;
    unsigned m_uType = RY_ERR_ERROR;
    RyString m_strIdText;
    RyString m_strDate;
    RyString m_strTime;
    int32_t m_iMsgNum = 0;
    RyString m_strObjName = " ";
    int32_t m_iObjTypeId = 0;
    int32_t m_surObj = 0;
    int32_t m_surFunction = 0;
    int32_t m_surBlock = 0;
};

// Whether a line of a message file is a record: its message number and a comma.
int fIsMessageRecord(const char* pszLine);

// The end marker of the sequential readers.
#define RY_ERR_END_OF_FILE (reinterpret_cast<RyErrMessage*>(-1))

class RyErrStore {
public:
    static constexpr int kLimit = 7000;

    // The host gives the windows around the store (null: the base host, without windows);
    // the object access ties messages to model objects (null: none). Both outlive the store.
    explicit RyErrStore(RyErrStoreHost* pHost = nullptr, RyErrObjectAccess* pObjects = nullptr);
    RyErrStore(const RyErrStore&) = delete;
    RyErrStore& operator=(const RyErrStore&) = delete;
    virtual ~RyErrStore();
    // Empties the message file and resets flags, counts and the id filter from the profile.
    void Init();

    // Raising.
    void RaiseMessage(RyErrMessage* pMsg, RyErrDisplayWindowMode eMode, int, int, int);
    void DispatchErrMessage(RyErrMessage* pMsg, RyErrDisplayWindowMode eMode, int, int, int);
    void CallErrDialog(RyErrMessage* pMsg);
    // A text without a code under the caller's caption: a message box (error icon) in mode 1
    // outside batch mode; in every mode its id becomes the last error. It is never logged.
    void RaiseCaptioned(const char* pszCaption, int iMsgNum, const char* pszText, RyErrDisplayWindowMode eMode);
    void AddMessage(RyErrMessage* pMsg);
    int AddRec(RyErrMessage* pMsg);
    // Appends the record whole, or, when the file takes only part of it (a full disk), takes
    // the part back, so that no two records ever share a line; 0 then, and it counts as lost.
    int WriteRec(RyErrMessage* pMsg);
    // The records the file could not take since the store began.
    int iGetRecordsLost() const { return m_iRecordsLost; }

    // Reading: a new message (the caller deletes it), null for a line that is no record
    // or whose object is no longer valid, or RY_ERR_END_OF_FILE.
    RyErrMessage* GetFirst();
    RyErrMessage* GetNext();
    RyErrMessage* GetLast();
    RyErrMessage* GetPrevious();
    RyErrMessage* GetRec(int32_t lLine);
    int BeginRead();
    int BeginWrite();
    void EndIO();
    int32_t lGetPosition() const { return m_lPosition; }
    int32_t lGetRecordLength() const { return 900; }

    // Changing.
    void DeleteMessage(int32_t lLine);
    void FlushMessage();
    void CheckMessageStore();

    // Files.
    void SaveToFile(int fFiltered);
    void LoadFromFile();
    int WriteToFile(JnFileDesc& file, int fFiltered);

    // The message-id filter.
    void AddToFilterMsgIds(RyErrMessage* pMsg);
    void RemoveFromFilterMsgIds(RyErrMessage* pMsg);
    int fExistsInFilter(RyErrMessage* pMsg);
    int fFilterMessage(RyErrMessage* pMsg);
    void ReadFilterMsgIds();
    void SaveFilterMsgIds();
    int GetFilterMsgIds() const { return m_fIdFilterOn; }
    void SetFilterMsgIds(int fOn) { m_fIdFilterOn = fOn ? 1 : 0; }

    // Objects: a message without an object is valid; one about an object is valid while the
    // object is stored, and takes the object's current name.
    int fOwnerValid(RyErrMessage* pMsg);
    // The access to model objects the store was built with, or null.
    RyErrObjectAccess* pkGetObjectAccess() const { return m_pObjects; }

    // The log window.
    void Show(int fActivate);
    void GoneIdle();
    void DeleteWindow();
    void SetWindowDeleted(int fDeleted) { m_fWindowDeleted = fDeleted ? 1 : 0; }
    int fGetWindowDeleted() const { return m_fWindowDeleted; }
    void SendToBack();
    void BringToFront();
    void MinimizeWindow();
    void HelpOnMessage();
    RyErrLogWindow* pkGetLogWindow() const { return m_pLogWindow; }
    // The log window forgets itself here when it is destroyed from outside.
    void ForgetLogWindow() { m_pLogWindow = nullptr; }

    // Flags and counts.
    void SetErrBatchMode(int fBatch) { m_fBatchMode = fBatch ? 1 : 0; }
    int fGetErrBatchMode() const { return m_fBatchMode; }
    void fSetUpgrade(int fUpgrade) { m_fUpgrade = fUpgrade ? 1 : 0; }
    int fGetErrEnabled() const { return m_fEnabled; }
    void SetErrEnabled(int fEnabled) { m_fEnabled = fEnabled ? 1 : 0; }
    int GetLastErrorId() const { return m_iLastErrorId; }
    int32_t lGetError() const { return m_lCounts[kError]; }
    int32_t lGetWarning() const { return m_lCounts[kWarning]; }
    int32_t lGetSystem() const { return m_lCounts[kSystem]; }
    int32_t lGetInformation() const { return m_lCounts[kInformation]; }
    int32_t lGetTotalMessages() const;

    const char* pszGetFileName() const { return m_szFileName; }

private:
    enum { kError, kSystem, kInformation, kWarning };
    static int iCountIndex(unsigned uType);
    RyErrMessage* pParse(const std::string& strLine);
    int fReadLine(std::string& strLine);
    void TellCounts();
    // The message box of a message, the log window behind it and the palettes off meanwhile.
    void ShowBox(const char* pszText, const char* pszCaption, unsigned uIcon);
    void DestroyLogWindow();

    RyErrStoreHost m_defaultHost;
    RyErrStoreHost* m_pHost;
    RyErrObjectAccess* m_pObjects;
    int m_fBatchMode = 0;
    int m_fEnabled = 1;
    int m_fArrived = 0;
    int m_fShow = 0;
    int m_fIdleBusy = 0;
    int m_fUpgrade = 0;
    int m_fWindowDeleted = 0;
    FILE* m_pStream = nullptr;
    char m_szFileName[RY_TEMP_NAME_LEN] = {};
    int32_t m_lPosition = 0;
    int32_t m_lCounts[4] = {};
    std::vector<int64_t> m_lineOffsets; // start of each line of the file, made by GetLast
    int m_fIdFilterOn = 0;
    std::set<int32_t> m_idFilter;
    int m_iLastErrorId = 0;
    int m_iRecordsLost = 0;
    RyErrLogWindow* m_pLogWindow = nullptr;
};
