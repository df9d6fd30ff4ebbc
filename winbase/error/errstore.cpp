// The error store, its messages and its message file.
//
// A record is written as its fields stand. Only a record that would break otherwise (a
// comma or line break in a field before the message text, a line break in the text) is
// written protected: its object type id is signed ("+12"), and in it a backslash, line
// feed, carriage return and (before the text) a comma are written \\, \n, \r and \c.
// A protected record holds no comma of its own before the text, so every record splits
// into its fields at its commas, and only the signed type id makes a reader undo the
// escapes: a record as written without them reads exactly as it stands.
#include "winbase/error/errstore.h"

#include "winbase/error/errhost.h"
#include "winbase/error/errobjects.h"
#include "platform/ryutil/rydefault.h"
#include "winbase/error/errreport.h"
#include "winbase/main/rywinbasecallbacks.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "winbase/utils/winappstate.h"
#include "resources/ids/winbase.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {
// Keeps messages as one-line records in a temporary file and their counts by type in memory. A
// raised message goes from RaiseMessage to DispatchErrMessage, which may show a box and, depending
// on mode and settings, appends a record. Readers walk the file by line number and parse each line
// back into a message. Reading and writing share one stream that is reopened at the start of each
// operation, so a write breaks off a walk under way. Arrivals only set flags; GoneIdle later acts
// on them and shows the log window.
constexpr const char* kSource = "Src\\Error\\Errstore";
constexpr const char* kEnableFilterKey = "Enable Filter MessageIds";
constexpr const char* kFilterKey = "Filter MessageIds";
constexpr int kFilterBufLen = 4096;

std::string Section() { return RyResText(kTxtMessageLogSection); }

// The type words ("Warning", "Error", "System Error", "Information") and the type keys of the
// settings each follow one another in the order of the types.
int TypeWord(unsigned uType) { return kTxtWarningType + static_cast<int>(uType); }
int TypeKey(unsigned uType) { return kTxtWarningKey + static_cast<int>(uType); }

int GetSetting(int iKeyId, int iDefault) { return GetDefault(Section().c_str(), RyResText(iKeyId), iDefault); }

// Reads a setting and writes it straight back, so that the profile shows it.
int GetAndKeepSetting(int iKeyId, int iDefault)
{
    int iValue = GetSetting(iKeyId, iDefault);
    SetDefault(Section().c_str(), RyResText(iKeyId), iValue);
    return iValue;
}

bool HasLineBreak(const std::string& str) { return str.find_first_of("\r\n") != std::string::npos; }

// A field as a protected record holds it; fField: a field before the text.
std::string Protected(const std::string& str, bool fField)
{
    std::string strOut;
    for (char c : str) {
        switch (c) {
        // The backslash itself must be escaped, or a text that holds a backslash followed by "n"
        // would come back as a line break.
        case '\\': strOut += "\\\\"; break;
        case '\n': strOut += "\\n"; break;
        case '\r': strOut += "\\r"; break;
        // The text is the last part of a record and runs to the end of the line, so its commas
        // need no escape.
        case ',': strOut += fField ? "\\c" : ","; break;
        default: strOut += c;
        }
    }
    return strOut;
}

// Undoes Protected; a backslash before any other character stays as it is.
std::string Unprotected(const std::string& str)
{
    std::string strOut;
    for (size_t i = 0; i < str.size(); ++i) {
        char c = str[i];
        // A backslash at the very end has no partner and is kept.
        if (c == '\\' && i + 1 < str.size()) {
            char cNext = str[i + 1];
            if (cNext == '\\' || cNext == 'n' || cNext == 'r' || cNext == 'c') {
                strOut += cNext == 'n' ? '\n' : cNext == 'r' ? '\r' : cNext == 'c' ? ',' : cNext;
                // Steps over the second character of the pair. Working pair by pair from the left
                // keeps an escaped backslash followed by "n" from turning into a line break.
                ++i;
                continue;
            }
        }
        strOut += c;
    }
    return strOut;
}

// The sign is accepted, so "+12" gives 12 and a protected type id needs no further step; a text
// without a leading number gives 0.
int32_t ToNumber(const std::string& str) { return static_cast<int32_t>(std::strtol(str.c_str(), nullptr, 10)); }

std::string StripLineBreak(const char* pszLine)
{
    std::string str = pszLine ? pszLine : "";
    // The line feed goes first because it stands last in a "\r\n" ending; the carriage return is
    // at the end only after that.
    if (!str.empty() && str.back() == '\n') str.pop_back();
    if (!str.empty() && str.back() == '\r') str.pop_back();
    return str;
}
} // namespace

// ---- RyErrMessage ----

void RyErrMessage::SetDateTime(time_t tWhen)
{
    struct tm tmWhen;
    char szBuf[32];
    localtime_r(&tWhen, &tmWhen);
    std::strftime(szBuf, sizeof szBuf, "%m/%d/%Y", &tmWhen);
    m_strDate = szBuf;
    std::strftime(szBuf, sizeof szBuf, "%H:%M", &tmWhen);
    m_strTime = szBuf;
}

int RyErrMessage::fSetFromText(int iMsgNum, const char* pszText, JnObj* pObj, int32_t surFunction, int32_t surBlock)
{
    if (!pszText || !*pszText) return 0;
    // Set before the checks below, so the number is kept even when the text is refused.
    m_iMsgNum = iMsgNum;
    const char* pDash = std::strchr(pszText, '-');
    // A dash in first place leaves no character before it to give the type.
    if (!pDash || pDash == pszText) return 0;
    switch (pDash[-1]) {
    case 'W': m_uType = RY_ERR_WARNING; break;
    case 'S': m_uType = RY_ERR_SYSTEM; break;
    case 'I': m_uType = RY_ERR_INFORMATION; break;
    default: m_uType = RY_ERR_ERROR;
    }
    // The colon that ends the code must follow its first dash.
    const char* pColon = std::strchr(pszText, ':');
    if (!pColon || pColon < pDash) return 0;

    std::string strCode(pDash + 1, pColon);
    std::string strArea = strCode;
    int32_t iNumber = iMsgNum;
    size_t iDash = strCode.find('-');
    // "XYW-AB-0123:Text" has the code "AB-0123", which gives area "AB", number 123 and id text
    // "AB123". With no second dash, "XYW-AB:Text" under message number 7 gives "AB7".
    if (iDash != std::string::npos && iDash > 0) {
        // A code that ends with its dash has no number and is refused.
        if (iDash + 1 == strCode.size()) return 0;
        strArea = strCode.substr(0, iDash);
        iNumber = ToNumber(strCode.substr(iDash + 1));
    }
    m_strIdText = strArea + std::to_string(iNumber);
    m_strText = pColon + 1;
    SetDateTime(std::time(nullptr));

    // A single blank stands for no object name, as in a record written without names.
    m_strObjName = " ";
    m_iObjTypeId = m_surObj = m_surFunction = m_surBlock = 0;
    RyErrStore* pStore = ErrStore();
    RyErrObjectAccess* pAccess = pStore ? pStore->pkGetObjectAccess() : nullptr;
    RyString strName;
    int32_t iTypeId = 0, surObj = 0;
    // Function and block are kept only together with a described object; otherwise all the
    // surrogates stay 0.
    if (pObj && pAccess && pAccess->fDescribe(pObj, strName, iTypeId, surObj)) {
        m_strObjName = strName;
        m_iObjTypeId = iTypeId;
        m_surObj = surObj;
        m_surFunction = surFunction;
        m_surBlock = surBlock;
    }
    // The fields are filled by now, but without a store the answer is still 0.
    return pStore ? pStore->fOwnerValid(this) : 0;
}

int RyErrMessage::fSetFromRecord(const char* pszLine)
{
    if (!pszLine || *pszLine == '\n' || *pszLine == '\r') return 0;
    std::string strLine = StripLineBreak(pszLine);
    std::string fields[10];
    size_t iPos = 0;
    for (std::string& strField : fields) {
        // Each of the ten fields must end at a comma; what follows the tenth comma is the text,
        // with any commas of its own. A line with fewer commas is refused.
        size_t i = strLine.find(',', iPos);
        if (i == std::string::npos) return 0;
        strField = strLine.substr(iPos, i - iPos);
        iPos = i + 1;
    }
    std::string strText = strLine.substr(iPos);
    // The escapes are undone only after the split, because undoing them first would bring back
    // commas that are not separators.
    if (!fields[3].empty() && fields[3][0] == '+') {
        for (std::string& strField : fields) strField = Unprotected(strField);
        strText = Unprotected(strText);
    }
    m_iMsgNum = ToNumber(fields[0]);
    m_strObjName = fields[1];
    m_surObj = ToNumber(fields[2]);
    m_iObjTypeId = ToNumber(fields[3]);
    m_surFunction = ToNumber(fields[4]);
    m_surBlock = ToNumber(fields[5]);
    m_strIdText = fields[6];
    m_strDate = fields[8];
    m_strTime = fields[9];
    m_strText = strText;

    // The type word as the resource texts give it; the later tests win.
    const std::string& strWord = fields[7];
    auto fHolds = [&strWord](int iId) {
        std::string str = RyResText(iId);
        // An empty text is found in any string, so a missing resource text must not count as a
        // match.
        return !str.empty() && strWord.find(str) != std::string::npos;
    };
    // A type word that matches none of the texts reads as an error.
    m_uType = RY_ERR_ERROR;
    if (fHolds(TypeWord(RY_ERR_SYSTEM))) m_uType = RY_ERR_SYSTEM;
    if (fHolds(TypeWord(RY_ERR_WARNING))) m_uType = RY_ERR_WARNING;
    if (fHolds(TypeWord(RY_ERR_INFORMATION))) m_uType = RY_ERR_INFORMATION;
    return ErrStore() ? ErrStore()->fOwnerValid(this) : 0;
}

std::string RyErrMessage::strRecord(int fWithName) const
{
    // The blank holds the field's place, so the record keeps its ten commas. The store's own file
    // is written this way, and fOwnerValid looks the name up again on reading.
    std::string strName = fWithName ? m_strObjName.c_str() : " ";
    std::string fields[] = {strName, m_strIdText.c_str(), RyResText(TypeWord(m_uType)), m_strDate.c_str(),
                            m_strTime.c_str()};
    std::string strText = m_strText.c_str();
    // A comma in the text alone does not call for protection.
    bool fProtect = HasLineBreak(strText);
    for (const std::string& strField : fields)
        fProtect = fProtect || HasLineBreak(strField) || strField.find(',') != std::string::npos;
    if (fProtect) {
        for (std::string& strField : fields) strField = Protected(strField, true);
        strText = Protected(strText, false);
    }
    std::string strTypeId = (fProtect ? "+" : "") + std::to_string(m_iObjTypeId);
    return std::to_string(m_iMsgNum) + ',' + fields[0] + ',' + std::to_string(m_surObj) + ',' + strTypeId + ',' +
           std::to_string(m_surFunction) + ',' + std::to_string(m_surBlock) + ',' + fields[1] + ',' + fields[2] + ',' +
           fields[3] + ',' + fields[4] + ',' + strText + '\n';
}

int fIsMessageRecord(const char* pszLine)
{
    if (!pszLine) return 0;
    const char* p = pszLine;
    if (*p == '-') ++p;
    // The cast is needed because isdigit is undefined for negative char values. A lone "-" is
    // refused here.
    if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    return *p == ',';
}

// ---- RyErrStore: life ----

RyErrStore::RyErrStore(RyErrStoreHost* pHost, RyErrObjectAccess* pObjects)
    : m_pHost(pHost ? pHost : &m_defaultHost), m_pObjects(pObjects)
{
    // The name must exist before Init, which creates or empties the file under that name.
    MakeTempFileName(m_szFileName, sizeof m_szFileName, "jn");
    Init();
}

RyErrStore::~RyErrStore()
{
    // Flushing also resets the log window's icon, so it runs while the window still exists.
    FlushMessage();
    m_lineOffsets.clear();
    // Saved before the set is cleared; the other way round an empty list would be written.
    SaveFilterMsgIds();
    m_idFilter.clear();
    DestroyLogWindow();
    EndIO();
    if (m_szFileName[0]) std::remove(m_szFileName);
}

void RyErrStore::Init()
{
    m_fWindowDeleted = 0;
    m_fEnabled = 1;
    m_fBatchMode = 0;
    EndIO();
    // Opening for writing creates the file or empties it. It has to exist, since BeginRead opens
    // with "r+", which does not create one.
    if (m_szFileName[0])
        if (FILE* pFile = std::fopen(m_szFileName, "w")) std::fclose(pFile);
    m_lPosition = 0;
    for (int32_t& lCount : m_lCounts) lCount = 0;
    m_fArrived = m_fShow = 0;
    // Called only for its write-back; the value is not used here.
    GetAndKeepSetting(kTxtFocusAfterError, 1);
    m_fUpgrade = m_fIdleBusy = 0;
    m_iLastErrorId = 0;
    m_fIdFilterOn = GetDefault(Section().c_str(), kEnableFilterKey, 0) ? 1 : 0;
    // ReadFilterMsgIds only adds ids, so the old ones must go first.
    m_idFilter.clear();
    ReadFilterMsgIds();
}

// An unknown type is counted as an error, so the result is always one of the four counters.
int RyErrStore::iCountIndex(unsigned uType)
{
    switch (uType) {
    case RY_ERR_WARNING: return kWarning;
    case RY_ERR_SYSTEM: return kSystem;
    case RY_ERR_INFORMATION: return kInformation;
    default: return kError;
    }
}

int32_t RyErrStore::lGetTotalMessages() const
{
    return m_lCounts[kError] + m_lCounts[kSystem] + m_lCounts[kInformation] + m_lCounts[kWarning];
}

void RyErrStore::TellCounts()
{
    if (RyWinBaseDllCallbacks* pCallbacks = pkWinBaseCallbacks())
        pCallbacks->SetGenStatusErrorCounts(m_lCounts[kError], m_lCounts[kWarning]);
}

// ---- Raising ----

void RyErrStore::RaiseMessage(RyErrMessage* pMsg, RyErrDisplayWindowMode eMode, int i1, int i2, int i3)
{
    if (!pMsg || !m_fEnabled) return;
    // Noted before the mode is looked at: for RY_ERR_ID_ONLY this is the whole effect. With
    // recording off not even the id changes.
    m_iLastErrorId = pMsg->iGetMsgNum();
    if (eMode != RY_ERR_ID_ONLY) DispatchErrMessage(pMsg, eMode, i1, i2, i3);
}

void RyErrStore::DispatchErrMessage(RyErrMessage* pMsg, RyErrDisplayWindowMode eMode, int, int, int)
{
    if (!pMsg) return;
    if (eMode == RY_ERR_MESSAGE_BOX && !m_fBatchMode) {
        // Outside batch mode, a message meant for a box is dropped here without a main frame, and
        // is not logged either.
        if (!m_pHost->fHasMainFrame()) return;
        CallErrDialog(pMsg);
    }
    int fAuditTrail = GetSetting(kTxtAuditTrail, 0);
    // Batch mode logs whatever gets this far. Otherwise only the log mode does, or the box mode
    // when the audit trail setting is on.
    if (!m_fBatchMode && eMode != RY_ERR_LOG && !(eMode == RY_ERR_MESSAGE_BOX && fAuditTrail)) return;

    // Checked before adding, so a full store is saved and emptied first and this message goes into
    // the fresh one.
    CheckMessageStore();
    AddMessage(pMsg);

    // A message on the id filter is recorded and counted like any other, but it does not ask for
    // the log window to be shown.
    if (m_fIdFilterOn && m_idFilter.count(pMsg->iGetMsgNum())) {
        m_fArrived = 1;
        return;
    }
    // Once set, m_fShow stays until GoneIdle clears it, so one message of a visible type is enough
    // and a later hidden one does not undo it. Without a window the type's setting decides, with 1
    // as its default.
    if (!m_fShow) {
        m_fShow = m_pLogWindow ? (m_pLogWindow->fGetTypeFilter(pMsg->uGetType()) ? 1 : 0)
                               : (GetSetting(TypeKey(pMsg->uGetType()), 1) ? 1 : 0);
    }
    m_fArrived = 1;
}

void RyErrStore::CallErrDialog(RyErrMessage* pMsg)
{
    if (!pMsg || !m_pHost->fHasMainFrame()) return;
    std::string strCaption = std::string(RyResText(TypeKey(pMsg->uGetType()))) + ": " + pMsg->pszGetIdText();
    unsigned uIcon = pMsg->uGetType() == RY_ERR_WARNING       ? MB_ICONEXCLAMATION
                     : pMsg->uGetType() == RY_ERR_INFORMATION ? MB_ICONINFORMATION
                                                              : MB_ICONSTOP;
    ShowBox(pMsg->pszGetText(), strCaption.c_str(), uIcon);
}

void RyErrStore::RaiseCaptioned(const char* pszCaption, int iMsgNum, const char* pszText, RyErrDisplayWindowMode eMode)
{
    if (!m_fEnabled) return;
    m_iLastErrorId = iMsgNum;
    // The id above is noted in any mode; the box also needs a main frame and no batch mode.
    if (eMode == RY_ERR_MESSAGE_BOX && !m_fBatchMode && m_pHost->fHasMainFrame())
        ShowBox(pszText ? pszText : "", pszCaption ? pszCaption : "", MB_ICONSTOP);
}

void RyErrStore::ShowBox(const char* pszText, const char* pszCaption, unsigned uIcon)
{
    // The log window goes to the bottom so that it does not cover the box; BringToFront raises it
    // again only if the setting asks for it.
    SendToBack();
    // Held in a local, so the object that disabled the palettes is also the one that enables them.
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    if (pCallbacks) pCallbacks->JNDisablePalettes();
    RyGetModalService()->MessageBox(pszText, pszCaption, MB_OK | uIcon, m_pHost->pkGetMessageBoxOwner());
    if (pCallbacks) pCallbacks->JNEnablePalettes();
    BringToFront();
}

void RyErrStore::AddMessage(RyErrMessage* pMsg)
{
    if (!pMsg) return;
    ++m_lCounts[iCountIndex(pMsg->uGetType())];
    AddRec(pMsg);
}

int RyErrStore::AddRec(RyErrMessage* pMsg)
{
    if (!pMsg) return 0;
    // BeginWrite reopens the file at its start, so the seek is what makes this an append. A
    // failure here is counted as a lost record, while WriteRec counts its own.
    if (!BeginWrite() || std::fseek(m_pStream, 0, SEEK_END) != 0) {
        ++m_iRecordsLost;
        return 0;
    }
    return WriteRec(pMsg);
}

int RyErrStore::WriteRec(RyErrMessage* pMsg)
{
    if (!pMsg || !m_pStream) return 0;
    // Past the stream's buffer, straight to the end of the file, so that nothing of a record
    // that failed stays behind in the buffer to be written later.
    const std::string strRecord = pMsg->strRecord(0);
    const int fd = fileno(m_pStream);
    // The end of the file before writing, to which a failed record is cut back. It is -1 when the
    // flush or the seek fails; then nothing is written and the record counts as lost.
    const off_t lStart = std::fflush(m_pStream) == 0 ? ::lseek(fd, 0, SEEK_END) : -1;
    size_t nDone = 0;
    while (lStart >= 0 && nDone < strRecord.size()) {
        // A write may take only part: if 60 of 100 bytes go out, the next round starts at byte 60
        // with 40 left.
        const ssize_t n = ::write(fd, strRecord.data() + nDone, strRecord.size() - nDone);
        // A call interrupted by a signal is tried again; any other error, or a write of nothing,
        // ends the loop.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        nDone += static_cast<size_t>(n);
    }
    const int fOk = lStart >= 0 && nDone == strRecord.size();
    if (!fOk) {
        // The cut is made inside this test and only when something was written; if it succeeds,
        // the file ends where it did before.
        if (lStart >= 0 && nDone > 0 && ::ftruncate(fd, lStart) != 0) {
            // The part cannot be taken back: a line break ends it, so that the next record
            // starts a line of its own and the part reads as no record.
            const char cBreak = '\n';
            [[maybe_unused]] const ssize_t nBreak = ::write(fd, &cBreak, 1);
        }
        ++m_iRecordsLost;
    }
    // The bytes went through the descriptor, so the stream's own position is brought back in line
    // with the file.
    std::fseek(m_pStream, 0, SEEK_END);
    return fOk;
}

// ---- Reading ----

int RyErrStore::BeginRead()
{
    EndIO();
    if (!m_szFileName[0]) return 0;
    // "r+" allows both reading and writing and leaves the contents in place.
    m_pStream = std::fopen(m_szFileName, "r+");
    return m_pStream != nullptr;
}

int RyErrStore::BeginWrite() { return BeginRead(); }

void RyErrStore::EndIO()
{
    if (m_pStream) std::fclose(m_pStream);
    // Cleared so that a second call does not close the same stream twice.
    m_pStream = nullptr;
}

int RyErrStore::fReadLine(std::string& strLine) { return RyReadLine(m_pStream, strLine); }

// The caller owns the result. Null means that this line is to be skipped, because it is no record
// or its object is not valid; it does not mean the end of the file.
RyErrMessage* RyErrStore::pParse(const std::string& strLine)
{
    if (!fIsMessageRecord(strLine.c_str())) return nullptr;
    auto* pMsg = new RyErrMessage;
    if (pMsg->fSetFromRecord(strLine.c_str())) return pMsg;
    delete pMsg;
    return nullptr;
}

// Null stands for a file that cannot be opened or a first line that gives no message; the end of
// the file has its own mark, which callers must test before using the pointer.
RyErrMessage* RyErrStore::GetFirst()
{
    m_lPosition = 0;
    if (!BeginRead()) return nullptr;
    std::string strLine;
    if (!fReadLine(strLine)) return RY_ERR_END_OF_FILE;
    m_lPosition = 1;
    return pParse(strLine);
}

RyErrMessage* RyErrStore::GetNext()
{
    std::string strLine;
    if (!fReadLine(strLine)) return RY_ERR_END_OF_FILE;
    // Lines that give no message are counted too, so the position stays the line number that
    // GetRec and DeleteMessage expect.
    ++m_lPosition;
    return pParse(strLine);
}

RyErrMessage* RyErrStore::GetLast()
{
    m_lineOffsets.clear();
    m_lPosition = 0;
    if (!BeginRead()) return nullptr;
    std::string strLine;
    for (;;) {
        // Taken before the read, so it is the offset at which the line starts.
        int64_t lOffset = ftello(m_pStream);
        if (!fReadLine(strLine)) break;
        m_lineOffsets.push_back(lOffset);
    }
    m_lPosition = static_cast<int32_t>(m_lineOffsets.size());
    if (m_lineOffsets.empty()) return RY_ERR_END_OF_FILE;
    // The loop above stopped at the end of the file; the seek also clears that state, so the last
    // line can be read again.
    if (fseeko(m_pStream, m_lineOffsets.back(), SEEK_SET) != 0 || !fReadLine(strLine)) return RY_ERR_END_OF_FILE;
    return pParse(strLine);
}

RyErrMessage* RyErrStore::GetPrevious()
{
    // Relies on the offsets that GetLast gathered. With three lines the position is 3 after
    // GetLast; the first call makes it 2 and seeks to the offset at index 1.
    if (m_lPosition > 0) --m_lPosition;
    std::string strLine;
    if (m_lPosition <= 0 || !m_pStream || static_cast<size_t>(m_lPosition) > m_lineOffsets.size() ||
        fseeko(m_pStream, m_lineOffsets[static_cast<size_t>(m_lPosition) - 1], SEEK_SET) != 0 || !fReadLine(strLine))
        return RY_ERR_END_OF_FILE;
    return pParse(strLine);
}

RyErrMessage* RyErrStore::GetRec(int32_t lLine)
{
    if (lLine < 1 || !BeginRead()) return nullptr;
    std::string strLine;
    // Reads from the top each time, so the cost grows with the line number. A line past the end
    // gives null, not the end mark.
    for (int32_t i = 1; i <= lLine; ++i)
        if (!fReadLine(strLine)) return nullptr;
    m_lPosition = lLine;
    return pParse(strLine);
}

// ---- Changing ----

void RyErrStore::DeleteMessage(int32_t lLine)
{
    // A line that no longer reads as a record gives null here, so its count is not lowered a
    // second time.
    RyErrMessage* pMsg = GetRec(lLine);
    if (!pMsg) return;
    int32_t& lCount = m_lCounts[iCountIndex(pMsg->uGetType())];
    if (lCount > 0) --lCount;
    delete pMsg;
    TellCounts();

    if (BeginWrite()) {
        std::string strLine;
        for (int32_t i = 1; i < lLine; ++i) fReadLine(strLine);
        int64_t lStart = ftello(m_pStream);
        // The read gives the line's length. The seek goes back to its start and is also required
        // by C between reading and writing on one stream.
        if (fReadLine(strLine) && fseeko(m_pStream, lStart, SEEK_SET) == 0) {
            std::string strMarker = RyResText(kTxtDeletedMarker);
            // This marker starts with a blank, so the marked line fails fIsMessageRecord and
            // readers pass over it.
            if (strMarker.empty()) strMarker = " D E L E T E D ";
            // Never past the line's own text, so that the next line stays whole.
            size_t nText = StripLineBreak(strLine.c_str()).size();
            // Overwriting in place keeps the file's length, so the line numbers and stored offsets
            // of the other lines still hold.
            std::fwrite(strMarker.data(), 1, std::min(strMarker.size(), nText), m_pStream);
            std::fflush(m_pStream);
        }
    }
    if (lGetTotalMessages() == 0 && m_pLogWindow) m_pLogWindow->ChangeIcon(0);
}

void RyErrStore::FlushMessage()
{
    if (m_pLogWindow) m_pLogWindow->ChangeIcon(0);
    // The store's stream is closed before the file is emptied through another one, so no open
    // stream keeps a position in the old contents.
    EndIO();
    m_lPosition = 0;
    for (int32_t& lCount : m_lCounts) lCount = 0;
    TellCounts();
    if (m_szFileName[0])
        if (FILE* pFile = std::fopen(m_szFileName, "w")) std::fclose(pFile);
}

void RyErrStore::CheckMessageStore()
{
    if (lGetTotalMessages() < kLimit) return;
    char szName[RY_MAX_PATH];
    int fSaved = 0;
    // Both extensions have four characters, so the copy leaves the rest of the name and its end as
    // they are. A name without ".tmp" is used unchanged.
    if (MakeTempFileName(szName, sizeof szName, "rys")) {
        // The empty ".tmp" file stays: it keeps the name, and so the ".msg" file, unique.
        if (char* pExt = std::strstr(szName, ".tmp")) std::memcpy(pExt, ".msg", 4);
        JnFileDesc file;
        if (file.fOpen(szName, "w")) fSaved = WriteToFile(file, 0);
    }
    FlushMessage();
    // This message comes back through CheckMessageStore. The flush has set the counts to 0 by
    // then, so it passes the limit test and is recorded in the emptied store.
    if (fSaved) ::ErrorLog(kMsgTooManyMessages, szName);
}

// ---- Files ----

int RyErrStore::WriteToFile(JnFileDesc& file, int fFiltered)
{
    for (RyErrMessage* pMsg = GetFirst(); pMsg != RY_ERR_END_OF_FILE; pMsg = GetNext()) {
        // Null is a skipped line, such as a deleted one, and the walk goes on; only the end mark
        // stops it.
        if (!pMsg) continue;
        // A filtered save needs the window, whose filter decides; without one no record is
        // written. Object names are included here, unlike in the store's own file.
        if (!fFiltered || (m_pLogWindow && m_pLogWindow->fFilterMessage(pMsg))) file.fPuts(pMsg->strRecord(1).c_str());
        delete pMsg;
    }
    EndIO();
    return 1;
}

void RyErrStore::SaveToFile(int fFiltered)
{
    RyString strPath;
    Window* pOwner = m_pLogWindow ? m_pLogWindow->pkGetWindow() : nullptr;
    if (!m_pHost->fChooseFile(1, RyResText(kTxtMessageFileFilter), pOwner, strPath) || strPath.IsEmpty()) return;
    JnFileDesc file;
    if (file.fOpen(strPath, "w")) WriteToFile(file, fFiltered);
}

void RyErrStore::LoadFromFile()
{
    RyString strPath;
    Window* pOwner = m_pLogWindow ? m_pLogWindow->pkGetWindow() : nullptr;
    if (!m_pHost->fChooseFile(0, RyResText(kTxtMessageFileFilter), pOwner, strPath) || strPath.IsEmpty()) return;
    FILE* pFile = std::fopen(strPath, "r");
    if (!pFile) return;
    std::string strLine;
    while (RyReadLine(pFile, strLine)) {
        if (!fIsMessageRecord(strLine.c_str())) continue;
        RyErrMessage msg;
        // Loaded records are added to those already there. They go straight to AddMessage, so they
        // raise no box and leave the last error id and the arrival flags alone.
        if (msg.fSetFromRecord(strLine.c_str())) AddMessage(&msg);
    }
    std::fclose(pFile);
    if (m_pLogWindow) m_pLogWindow->ChangeIcon(lGetTotalMessages() > 0);
}

// ---- The message-id filter ----

void RyErrStore::AddToFilterMsgIds(RyErrMessage* pMsg)
{
    RY_ASSERT(pMsg, return);
    m_idFilter.insert(pMsg->iGetMsgNum());
}

void RyErrStore::RemoveFromFilterMsgIds(RyErrMessage* pMsg)
{
    RY_ASSERT(pMsg, return);
    m_idFilter.erase(pMsg->iGetMsgNum());
}

int RyErrStore::fExistsInFilter(RyErrMessage* pMsg)
{
    RY_ASSERT(pMsg, return 0);
    return m_idFilter.count(pMsg->iGetMsgNum()) ? 1 : 0;
}

int RyErrStore::fFilterMessage(RyErrMessage* pMsg)
{
    RY_ASSERT(pMsg, return 0);
    // Answers 0 while the filter is switched off, even for a listed id; fExistsInFilter looks only
    // at the list.
    return m_fIdFilterOn && m_idFilter.count(pMsg->iGetMsgNum()) ? 1 : 0;
}

void RyErrStore::ReadFilterMsgIds()
{
    char szBuf[kFilterBufLen];
    GetDefault(Section().c_str(), kFilterKey, "", szBuf, sizeof szBuf);
    for (char* pItem = szBuf; pItem;) {
        char* pComma = std::strchr(pItem, ',');
        // Ends the item in place, so that the number is read from this item alone. "12, x, 7, "
        // gives 12 and 7: "x" is no number and the last item is blank.
        if (pComma) *pComma = '\0';
        char* pEnd = pItem;
        long lValue = std::strtol(pItem, &pEnd, 10);
        // Blank items and items that are no number are skipped.
        int fNumber = pEnd != pItem;
        while (std::isspace(static_cast<unsigned char>(*pEnd))) ++pEnd;
        // Anything but blanks after the number rules the item out, so "12a" is not taken as 12.
        if (fNumber && *pEnd == '\0') m_idFilter.insert(static_cast<int32_t>(lValue));
        pItem = pComma ? pComma + 1 : nullptr;
    }
}

void RyErrStore::SaveFilterMsgIds()
{
    std::string strIds;
    // The separator follows the last id too, so a single id 7 is saved as "7, "; ReadFilterMsgIds
    // skips the blank item this leaves.
    for (int32_t iId : m_idFilter) strIds += std::to_string(iId) + ", ";
    SetDefault(Section().c_str(), kFilterKey, strIds.c_str());
    SetDefault(Section().c_str(), kEnableFilterKey, m_fIdFilterOn);
}

// ---- Objects ----

int RyErrStore::fOwnerValid(RyErrMessage* pMsg)
{
    if (!pMsg) return 0;
    // A message about no object has no owner that could be missing, so it is valid.
    if (pMsg->surGetObj() == 0) return 1;
    // Without object access nothing can be looked up, and the message is taken as valid.
    if (!m_pObjects) return 1;
    RyString strName;
    int fStored = 0;
    // An object that is not found makes the message invalid, and pParse then drops its record. A
    // found one supplies its present name, which replaces the one in the message.
    if (!m_pObjects->fFindObject(pMsg->iGetObjTypeId(), pMsg->surGetObj(), strName, fStored)) return 0;
    pMsg->SetObjName(strName);
    return fStored ? 1 : 0;
}

// ---- The log window ----

void RyErrStore::DestroyLogWindow()
{
    if (!m_pLogWindow) return;
    RyErrLogWindow* pWin = m_pLogWindow;
    // Cleared before the window is hidden and deleted, so that anything those steps call in the
    // store finds no window.
    m_pLogWindow = nullptr;
    pWin->Hide();
    delete pWin;
}

void RyErrStore::Show(int fActivate)
{
    if (!m_pHost->fHasMainFrame()) return;
    // A window marked as deleted is not shown again; it is destroyed here and a new one is made
    // below.
    if (m_pLogWindow && m_fWindowDeleted) {
        m_fWindowDeleted = 0;
        DestroyLogWindow();
    }
    if (!m_pLogWindow) {
        // The active window is remembered and set again, so that creating the log window does not
        // take the activation away.
        Window* pActive = m_pHost->pkGetActiveWindow();
        m_pLogWindow = m_pHost->pkCreateLogWindow(this);
        m_pHost->SetActiveWindow(pActive);
    }
    // The host may create none, as the default host does.
    if (!m_pLogWindow) return;
    m_pLogWindow->Show(fActivate, 0);
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    // During a batch build the window is shown but takes no input.
    if (pCallbacks && pCallbacks->fIsBatchBuild()) m_pLogWindow->Enable(0);
}

void RyErrStore::GoneIdle()
{
    if (m_fUpgrade || m_fIdleBusy) return;
    // Guards against a second entry while the work below is still running, for instance if showing
    // the window leads to another idle call.
    m_fIdleBusy = 1;
    if (m_pLogWindow && m_fWindowDeleted) {
        m_fWindowDeleted = 0;
        DestroyLogWindow();
    }
    if (m_pHost->fHasMainFrame()) {
        // The window is shown only if some message arrived and at least one was of a visible type
        // and not on the id filter.
        if (m_fArrived && m_fShow)
            Show(0);
        else if (m_pLogWindow && !m_pLogWindow->fToolTipActive())
            m_pLogWindow->SetMsgLogStatusText(nullptr);
    }
    // Cleared even without a main frame, so earlier arrivals do not open the window at a later
    // idle.
    m_fArrived = m_fShow = m_fIdleBusy = 0;
}

void RyErrStore::DeleteWindow()
{
    if (!m_pLogWindow) return;
    // The mark belongs to the window now going; left set, it would make the next idle or Show
    // destroy a newly made window.
    m_fWindowDeleted = 0;
    DestroyLogWindow();
}

void RyErrStore::SendToBack()
{
    if (m_pLogWindow) m_pLogWindow->SetBottom();
}

void RyErrStore::BringToFront()
{
    // The setting is read on each call, so a change takes effect the next time a box closes.
    if (m_pLogWindow && GetSetting(kTxtAlwaysOnTop, 0)) m_pLogWindow->SetTopmost();
}

void RyErrStore::MinimizeWindow()
{
    // The setting is read first, so it is written back to the profile even when there is no
    // window.
    if (GetAndKeepSetting(kTxtMinimize, 1) && m_pLogWindow) m_pLogWindow->MinimizeNoActivate();
}

void RyErrStore::HelpOnMessage()
{
    if (m_pLogWindow) m_pLogWindow->HelpOnMessage();
}
