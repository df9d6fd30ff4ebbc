// The run of a host model extract import: the reader of records, the header, the dispatch
// table, progress and cancel, and the end of a run.
#include "program/import/jnextractimport.h"

#include "program/import/jnimportdlgs.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnversion.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/import.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

// Drives one import from start to end: constructing the run object does the whole import, and
// destroying it saves the model, writes the messages and signals the outcome. Each record, joined
// from its continuation lines, becomes the current record, and the dispatch table picks the
// handler, which takes its fields from that shared record. The first record must be the header, as
// it sets the panel scaling and turns on the missing-field report. The shared error count decides
// the end status of a run that reaches the end of its file. Triples put off during the loop are
// retried before the closing checks.
const char* const kImportEventNames[3] = {"QZ TarnImportCancelled", "QZ TarnCompletedErrors",
                                          "QZ TarnImportCompletedNoErrors"};

namespace {
// The length is tested first, so a record shorter than the tag never matches.
int fBeginsNoCase(const std::string& str, const char* pszTag)
{
    const size_t n = std::strlen(pszTag);
    return str.size() >= n && RyStrNCmpI(str.c_str(), pszTag, static_cast<int>(n)) == 0;
}

// The tags whose records continue on the next line when their field 4 is "+".
constexpr const char* kContinued[] = {"SET<", "CAST<", "EVENT<", "CALLPAR<", "CALLSET<", "CALLCAST<", "SUBSTRING<"};

// The field without report: the reader's own look at a line.
std::string QuietField(const std::string& strSource, int n)
{
    // Counts opening brackets wherever they stand: for "SET<1><2><3><+>" and n = 4 the search
    // stops after the fourth "<" and gives "+". A missing field gives an empty text, which ends
    // the continuation loop in fReadRecord.
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = strSource.find('<', at);
        if (at == std::string::npos) return {};
        ++at;
    }
    const size_t end = strSource.find('>', at);
    return end == std::string::npos ? std::string() : strSource.substr(at, end - at);
}

// The folder of the file with its name stem: the stem of the work and message files.
std::string FolderOf(const std::string& strFile)
{
    // Only the folder comes back, with its separator: "C:\in\run.txt" gives "C:\in\". A bare file
    // name gives an empty text, so a name appended to it stays relative.
    const size_t at = strFile.find_last_of("/\\");
    return at == std::string::npos ? std::string() : strFile.substr(0, at + 1);
}
} // namespace

// ---- the number map ----

JnImportNumberMap::JnImportNumberMap() : m_heads(kBuckets, nullptr) {}

// The map owns its entries: whatever Add received is deleted here, so pointers from pkFind end
// with the map.
JnImportNumberMap::~JnImportNumberMap()
{
    for (JnImportNumberEntry* p : m_heads)
        while (p) {
            // The link is read before the delete, since it lies in the entry being freed.
            JnImportNumberEntry* pNext = p->pNext;
            delete p;
            p = pNext;
        }
}

int JnImportNumberMap::iBucket(int32_t lNumber)
{
    // The absolute value without overflow for the most negative number.
    const uint32_t u = lNumber < 0 ? 0u - static_cast<uint32_t>(lNumber) : static_cast<uint32_t>(lNumber);
    // 5, -5 and 16005 all land in bucket 5. The most negative number becomes 2147483648 unsigned
    // and lands in bucket 11648.
    return static_cast<int>(u % kBuckets);
}

// Takes ownership of an entry from the heap. Nothing looks for the number first, so a repeated
// number adds to the count and hides the older entry from pkFind. The same entry must not be added
// twice, or its chain would run in a circle and be freed twice.
void JnImportNumberMap::Add(JnImportNumberEntry* pEntry)
{
    JnImportNumberEntry*& rHead = m_heads[static_cast<size_t>(iBucket(pEntry->lNumber))];
    pEntry->pNext = rHead;
    rHead = pEntry;
    ++m_iCount;
}

JnImportNumberEntry* JnImportNumberMap::pkFind(int32_t lNumber) const
{
    // Different numbers share a bucket, so the full number is compared, sign included.
    for (JnImportNumberEntry* p = m_heads[static_cast<size_t>(iBucket(lNumber))]; p; p = p->pNext)
        if (p->lNumber == lNumber) return p;
    return nullptr;
}

// ---- the run ----

int RunExtractImport(JnImportProgressDlg* pDialog, RyString strFile)
{
    if (pDialog && !strFile.IsEmpty())
        pDialog->SetCaption([&] {
            std::string strCaption = RyResText(kTxtImportProgressCaption);
            // Only the first "%s" is replaced; a caption text without one is shown as it stands.
            if (size_t at = strCaption.find("%s"); at != std::string::npos)
                strCaption.replace(at, 2, ImportFileTitle(strFile.c_str()).c_str());
            return strCaption;
        }()
                                .c_str());
    int iStatus = -1;
    {
        // The constructor returns when the last record is handled or the run is cancelled. The
        // closing brace then runs the destructor, so saving and signalling are over before this
        // function returns.
        JnExtractImport run(pDialog, strFile);
        iStatus = run.iGetStatus();
        if (run.fGetSaveFailed() && iStatus == JnExtractImport::kNoErrors) iStatus = JnExtractImport::kWithErrors;
    }
    return iStatus;
}

JnExtractImport::JnExtractImport(JnImportProgressDlg* pDialog, const RyString& strFile)
    : m_pDialog(pDialog), m_strFile(strFile)
{
    // Both early returns leave m_fEnded at 0 and the status at -1, so the destructor neither saves
    // nor signals.
    if (m_strFile.IsEmpty()) {
        ErrorLog(kMsgImportNotValidFile, m_strFile.c_str());
        return;
    }
    if (!m_pDialog) return;
    if (pk_APP && pk_APP->pkErrStore) pk_APP->pkErrStore->SetErrBatchMode(1);
    Start();
}

JnExtractImport::~JnExtractImport()
{
    // The function a cancel interrupted is not imported.
    CloseWork();
    // Set only by Start. Without it batch mode was never switched on and there are no results to
    // write.
    if (!m_fEnded) return;
    SaveResults();
    m_pNumbers.reset();
    m_verbs.clear();
    ReleaseLayout();
    if (pk_APP && pk_APP->pkErrStore) pk_APP->pkErrStore->SetErrBatchMode(0);
    // Signalled last, so a program waiting on the event wakes after the save and the message file
    // have been dealt with.
    SignalEnd(m_iStatus);
}

void JnExtractImport::Start()
{
    // Set before any work, so that each later return from Start still gets the full ending in the
    // destructor.
    m_fEnded = 1;
    m_iStatus = -1;
    m_pNumbers = std::make_unique<JnImportNumberMap>();
    const std::string strFolder = FolderOf(m_strFile.c_str());
    // A file that does not open shows up in the first fReadRecord, which then returns 0 and ends
    // the run with kWithErrors.
    m_extract.fOpen(m_strFile.c_str(), "rb");
    const std::string strAudit = strFolder + "audit.txt";
    // The run goes on without the audit file. EIO stands in when no error number was kept, so the
    // message does not give the text for error 0.
    if (!m_audit.fOpen(strAudit.c_str(), "wb"))
        ErrorLog(kMsgImportFileNotOpened, strAudit.c_str(),
                 std::strerror(m_audit.iGetErrno() ? m_audit.iGetErrno() : EIO));
    // A state left from an earlier run must not be taken for the end of this one. An event that
    // cannot be opened is passed over.
    for (int i = 0; i < 3; ++i)
        if (m_events[i].fOpen(kImportEventNames[i])) m_events[i].fReset();

    // A refused header is logged but not added to the error count, so the status is set here
    // directly.
    if (!fReadRecord() || !fReadHeader()) {
        m_iStatus = kWithErrors;
        return;
    }
    ErrorLog(kMsgImportStarted);
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) {
        pFrame->SetMDIStatusText(RyResText(kTxtImportInProgress));
        pFrame->SetMDIChildStatusText("");
    }
    while (fReadRecord()) {
        // Asked before the dispatch, so the record just read is not handled when the user cancels.
        if (fCheckCancel()) {
            ErrorLog(kMsgImportCancelledByUser);
            // Finish does not run after a cancel, so the literal check it would make is made here.
            RefuseMisfitLiterals();
            m_fCancelled = 1;
            m_iStatus = kCancelled;
            return;
        }
        Dispatch();
    }
    // Must come before Finish: the literal check there needs the triples that give the fields
    // their types, and some of those may only be made in this second pass.
    RetryDeferredTriples();
    Finish();
    // Read after the second pass and Finish, so that errors counted in them affect the status too.
    m_iStatus = m_iErrors < 1 ? kNoErrors : kWithErrors;
}

int JnExtractImport::fReadLine(std::string& strLine)
{
    strLine.clear();
    if (!m_extract.fIsOpen() || !m_extract.fGetLine(strLine)) return 0;
    // Counts physical lines, so messages can point into the file even when a record spans several
    // lines.
    ++m_iLine;
    while (!strLine.empty() && (strLine.back() == '\n' || strLine.back() == '\r')) strLine.pop_back();
    // A longer line than the host writes is one record all the same.
    if (strLine.size() > kRecordLen) ErrorLog(kMsgImportLongLine, static_cast<long>(m_iLine));
    return 1;
}

int JnExtractImport::fCheckLine(const std::string& strLine)
{
    for (size_t i = 0; i < strLine.size(); ++i) {
        // Without the unsigned cast an accented letter such as 0xE9 could be negative and fall
        // below 0x20.
        const auto c = static_cast<unsigned char>(strLine[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            char szByte[8];
            std::snprintf(szByte, sizeof szByte, "0x%02X", c);
            ErrorLog(kMsgImportControlByte, static_cast<long>(m_iLine), szByte, static_cast<long>(i + 1));
            // The first bad byte ends the check, so a line counts one error at most. The position
            // logged starts from 1.
            ++m_iErrors;
            return 0;
        }
    }
    return 1;
}

void JnExtractImport::SetCurrentRecord(const std::string& str)
{
    m_strRecord = str;
    m_fFormatReported = 0;
    m_fRangeReported = 0;
}

int JnExtractImport::fReadRecord()
{
    // Clears the last record's text and its report flags, so faults in the new record are reported
    // afresh. At the end of the file the current record stays empty.
    SetCurrentRecord({});
    std::string strLine;
    if (!fReadLine(strLine)) return 0;
    ++m_iRecordsRead;
    m_strRecord = strLine;
    // A record with a control byte is refused whole, its continuation lines with it: a NUL
    // would cut a name short and make it another object's.
    int fSound = fCheckLine(strLine);
    int fContinued = 0;
    for (const char* pszTag : kContinued)
        if (fBeginsNoCase(m_strRecord, pszTag)) fContinued = 1;
    // Looks at the line read last, not at the joined record, whose field 4 would remain "+" for
    // ever.
    while (fContinued && QuietField(strLine, 4) == "+") {
        if (!fReadLine(strLine)) {
            // The file ends inside the record: the record is cut, and said so.
            if (fSound) {
                ErrorLog(kMsgImportBadLineFormat, m_strRecord.c_str());
                ++m_iErrors;
            }
            // The part already joined is dropped so that half a statement is not imported; the
            // return of 0 ends the reading loop.
            m_strRecord.clear();
            return 0;
        }
        ++m_iRecordsRead;
        // The check stands first in the condition so that it runs for every continuation line,
        // even after an earlier line failed, and each bad line is logged.
        fSound = fCheckLine(strLine) && fSound;
        // The line's field 5 onwards, without its fifth "<".
        size_t at = 0;
        // Moves past five opening brackets: "SET<1><2><3><+><abc" followed by
        // "SET<1><2><3><><def>" becomes "SET<1><2><3><+><abcdef>". A line with fewer than five
        // adds nothing.
        for (int i = 0; i < 5 && at != std::string::npos; ++i) {
            at = strLine.find('<', at);
            if (at != std::string::npos) ++at;
        }
        if (at != std::string::npos) m_strRecord += strLine.substr(at);
    }
    // Returns 1 with an empty record, which Dispatch ignores, so one refused record does not end
    // the run.
    if (!fSound) m_strRecord.clear();
    return 1;
}

int JnExtractImport::fReadHeader()
{
    if (!fBeginsNoCase(m_strRecord, "RCDCNT<")) {
        ErrorLog(kMsgImportNotValidFile, m_strFile.c_str());
        return 0;
    }
    // An empty count field gives -1, which UpdateProgress treats as no count.
    m_iRecordCount = iGetNumberField(1);
    const std::string strVersion = GetField(2);
    const char* pszOurs = szGetVersionNumber();
    // "All" would sort above a version that begins with a digit, so it is let through by name.
    if (RyStrCmpI(strVersion.c_str(), pszOurs) > 0 && RyStrCmpI(strVersion.c_str(), "All") != 0) {
        ErrorLog(kMsgImportBadVersion, strVersion.c_str(), pszOurs);
        return 0;
    }
    GetField(3);
    if (!fReadPanelMode()) return 0;
    for (int n = 11; n <= 14; ++n) GetField(n);
    // The header is read without the missing-field report; the records after it with.
    GetField(15);
    m_fReport = 1;
    return 1;
}

int JnExtractImport::fReadPanelMode()
{
    const std::string strMode = GetField(10);
    if (RyStrCmpI(strMode.c_str(), "*5250") == 0) {
        m_fWindows = 0;
        m_iColMult = m_iRowMult = 1;
        m_iColAdd = m_iRowAdd = 0;
        return 1;
    }
    if (RyStrCmpI(strMode.c_str(), "*WIN") == 0) {
        m_fWindows = 1;
        auto setting = [](const char* pszKey, int iDefault) {
            // -1 stands for a setting not stored yet. The default is then written back, so later
            // runs find a value that can be edited.
            int i = GetDefault("Import", pszKey, -1);
            if (i == -1) {
                SetDefault("Import", pszKey, iDefault);
                i = iDefault;
            }
            return i;
        };
        // With these defaults a panel size of 80 columns by 24 rows becomes 80 * 8 + 32 = 672 by
        // 24 * 24 + 0 = 576.
        m_iColMult = setting("WinColMultiplier", 8);
        m_iRowMult = setting("WinRowMultiplier", 24);
        m_iColAdd = setting("WinColAdd", 32);
        m_iRowAdd = setting("WinRowAdd", 0);
        return 1;
    }
    ErrorLog(kMsgImportBadPanelMode, strMode.c_str());
    return 0;
}

int JnExtractImport::fCheckCancel()
{
    // Messages are pumped only when the count stands at a multiple of ten. Continuation lines
    // count as well, so a long record can step over one, from 9 to 11 for instance.
    if (m_iRecordsRead % 10 == 0 && m_pDialog && m_pDialog->fPumpMessages()) return 1;
    UpdateProgress();
    return 0;
}

// 50 records of 200 give 25. The product is formed in 64 bits because it would pass the 32-bit
// limit beyond 21474836 records.
void JnExtractImport::UpdateProgress()
{
    // Without a count the percentage waits for the end.
    m_iPercent = m_iRecordCount > 0
                     ? static_cast<int>(std::min<int64_t>(static_cast<int64_t>(m_iRecordsRead) * 100 / m_iRecordCount,
                                                          std::numeric_limits<int>::max()))
                     : 0;
    if (m_pDialog)
        m_pDialog->Update(m_iObjects, m_iTriples, m_iValues, m_iPercent, m_iErrors, m_strNarrativeName.c_str(),
                          m_strFunctionName.c_str(), m_strPanelName.c_str());
}

void JnExtractImport::Finish()
{
    // The diagram, narrative and value still being collected are closed by no later record, so
    // they are written out here, before the literal check and the final counts.
    EndActionDiagram();
    FlushNarrative();
    FlushValue();
    RefuseMisfitLiterals();
    UpdateProgress();
    // A completed run has read the whole file, whatever its header counted.
    if (m_pDialog) {
        // Set after UpdateProgress, which works the percentage out from the header's count and
        // would overwrite it.
        m_iPercent = 100;
        m_pDialog->Update(m_iObjects, m_iTriples, m_iValues, m_iPercent, m_iErrors, m_strNarrativeName.c_str(),
                          m_strFunctionName.c_str(), m_strPanelName.c_str());
    }
    m_extract.Close();
    if (m_iErrors < 1)
        ErrorLog(kMsgImportCompleted, static_cast<long>(m_iObjects), static_cast<long>(m_iTriples),
                 static_cast<long>(m_iValues));
    else
        ErrorLog(kMsgImportCompletedErrors, static_cast<long>(m_iErrors), static_cast<long>(m_iObjects),
                 static_cast<long>(m_iTriples), static_cast<long>(m_iValues));
}

void JnExtractImport::SaveResults()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl) return;
    // Written before the save setting is looked at, so a cancelled or faulty run leaves its
    // messages even when automatic saving is off. A cancelled run stops after this and is not
    // saved.
    if (m_fCancelled || m_iErrors > 0) WriteMessageFile();
    if (m_fCancelled) return;
    int iAutoSave = GetDefault("Import", "AutoSave", -1);
    if (iAutoSave == -1) {
        SetDefault("Import", "AutoSave", 1);
        iAutoSave = 1;
    }
    if (iAutoSave == 0) return;
    if (pMdl->fHasBeenChanged()) {
        JnWinMDIBase* pFrame = JnAppMainFrame();
        const std::string strTitle = ImportFileTitle(pMdl->ModelPath()).c_str();
        if (pFrame && pFrame->SaveLocalMDL(0, 0))
            ErrorLog(kMsgImportModelSaved, strTitle.c_str());
        else
            m_fSaveFailed = 1;
    }
    // Replaces a file written above, so that the message about the save is in it too.
    WriteMessageFile();
}

void JnExtractImport::WriteMessageFile()
{
    RyErrStore* pStore = pk_APP ? pk_APP->pkErrStore : nullptr;
    if (!pStore) return;
    // The extract's folder and name with ".MSG": the outside program looks for it there.
    std::string strPath = m_strFile.c_str();
    const size_t iName = strPath.find_last_of("/\\");
    const size_t iDot = strPath.rfind('.');
    // Only a dot after the last separator starts an extension: "C:\a.b\run.txt" gives
    // "C:\a.b\run.MSG", while "C:\a.b\run" keeps its folder whole and gives the same.
    if (iDot != std::string::npos && (iName == std::string::npos || iDot > iName)) strPath.erase(iDot);
    strPath += ".MSG";
    JnFileDesc file;
    if (!file.fOpen(strPath.c_str(), "w")) {
        ErrorLog(kMsgImportFileNotOpened, strPath.c_str(), std::strerror(file.iGetErrno() ? file.iGetErrno() : EIO));
        return;
    }
    pStore->WriteToFile(file, 0);
    file.Close();
    ErrorLog(kMsgImportMessageLogSaved, strPath.c_str());
}

void JnExtractImport::SignalEnd(int iStatus)
{
    // The status is the index into the events, so the order of kImportEventNames must match
    // kCancelled, kWithErrors and kNoErrors. A status of -1 sets none.
    if (iStatus >= 0 && iStatus <= 2) m_events[iStatus].fSet();
}

// ---- fields ----

std::string JnExtractImport::GetField(int n, char cOpen, char cClose, const char* pszSource)
{
    // A null source means the current record, just as "*" does.
    const std::string& strSource =
        !pszSource || std::strcmp(pszSource, "*") == 0 ? m_strRecord : std::string(pszSource);
    if (n < 1 || strSource.empty()) return {};
    size_t at = 0;
    for (int i = 0; i < n && at != std::string::npos; ++i) {
        at = strSource.find(cOpen, at);
        if (at != std::string::npos) ++at;
    }
    const size_t end = at == std::string::npos ? at : strSource.find(cClose, at);
    // Covers a missing opening delimiter and a missing closing one. A field that is present but
    // empty, "<>", is no error, though the caller gets the same empty text.
    if (end == std::string::npos) {
        // A cut record is one error, however many of its fields are missing.
        if (m_fReport && !m_fFormatReported) {
            ErrorLog(kMsgImportBadLineFormat, strSource.c_str());
            ++m_iErrors;
            m_fFormatReported = 1;
        }
        return {};
    }
    return strSource.substr(at, end - at);
}

int32_t JnExtractImport::lNumber(const std::string& strText)
{
    size_t i = 0;
    while (i < strText.size() && (strText[i] == ' ' || (strText[i] >= '\t' && strText[i] <= '\r'))) ++i;
    int fNegative = 0;
    if (i < strText.size() && (strText[i] == '+' || strText[i] == '-')) fNegative = strText[i++] == '-';
    int64_t l = 0;
    for (; i < strText.size() && strText[i] >= '0' && strText[i] <= '9'; ++i) {
        l = l * 10 + (strText[i] - '0');
        // Stops once the value passes 2147483648, so the 64-bit sum cannot overflow however many
        // digits follow. That value itself is let through until the sign is known: "-2147483648"
        // is read, "2147483648" is refused.
        if (l > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) break;
    }
    if (fNegative) l = -l;
    if (l > std::numeric_limits<int32_t>::max() || l < std::numeric_limits<int32_t>::min()) {
        if (!m_fRangeReported) {
            ErrorLog(kMsgImportNumberOutOfRange, strText.c_str(), m_strRecord.c_str());
            ++m_iErrors;
            m_fRangeReported = 1;
        }
        return 0;
    }
    return static_cast<int32_t>(l);
}

int32_t JnExtractImport::iGetNumberField(int n)
{
    if (n < 1) return -1;
    const std::string strField = GetField(n);
    // An empty or missing field gives -1, the same as a field holding "-1", while a number out of
    // range gives 0.
    return strField.empty() ? -1 : lNumber(strField);
}

// ---- dispatch ----

void JnExtractImport::InvalidRecord()
{
    ErrorLog(kMsgImportInvalidLine, m_strRecord.c_str());
    ++m_iErrors;
}

void JnExtractImport::Dispatch()
{
    using Handler = void (JnExtractImport::*)();
    // Tags that end in "<" match whole names only, so "CALL<" does not take a "CALLPAR<" record.
    // Families sent to PassOver are listed so that they are not counted as invalid.
    struct Entry {
        std::vector<const char*> tags;
        Handler handler;
    };
    // The first entry whose tag begins the record takes it.
    static const Entry kTable[] = {
        {{"OBJ<"}, &JnExtractImport::ImportObject},
        {{"TRP<"}, &JnExtractImport::ImportTriple},
        {{"NARHDR<"}, &JnExtractImport::NarrativeHeader},
        {{"NARDTL<"}, &JnExtractImport::NarrativeDetail},
        {{"VALHDR<"}, &JnExtractImport::ValueHeader},
        {{"VALDTL<"}, &JnExtractImport::ValueDetail},
        {{"NEWAD<"}, &JnExtractImport::NewActionDiagram},
        {{"FUNCTION<"}, &JnExtractImport::PassOver},
        {{"FOCUS<", "IFFOCUS<"}, &JnExtractImport::FocusStatement},
        {{"PNLCTLSTE<"}, &JnExtractImport::ControlStateStatement},
        {{"SET<", "CAST<"}, &JnExtractImport::AssignStatement},
        {{"OPR<"}, &JnExtractImport::OperationStatement},
        {{"BLKNAR<"}, &JnExtractImport::BlockNarrative},
        {{"COMMENT<", "SEQ<", "EDITPOINT<", "USERPOINT<", "GOSUB<", "EVENT<"}, &JnExtractImport::TextStatement},
        {{"WHILE<", "IF<", "WHEN<", "COMPUTE<"}, &JnExtractImport::ExpressionStatement},
        {{"CALL<", "CALLPAR<", "CALLSET<", "CALLCAST<"}, &JnExtractImport::CallStatement},
        {{"VARHDR<", "VARDTL<", "MESSAGE<", "PARHDR<", "PARDTL<", "SUBSTRING<"}, &JnExtractImport::VariableStatement},
        {{"BREAK<", "RETURN<", "COMMIT<", "ROLLBACK<", "ELSE<", "CASE<", "OTHERWISE<", "EXIT SUB<"},
         &JnExtractImport::KeywordStatement},
        {{"NAME<", "RTVVALNAM<", "GRIDOPR<"}, &JnExtractImport::FurtherStatement},
        {{"FNCLNKDATA<", "FNCOPTSET<", "OBJLINK<"}, &JnExtractImport::PassOver},
        {{"NEWPNL<", "PNLMNUITM<", "PNLEVT<", "PNLCOMBOVAL<", "KBDEVT<", "PNLCTLPROP<", "PNLCON<"},
         &JnExtractImport::PanelRecord},
        {{"ERROR<", "MSG<"}, &JnExtractImport::LogMessage},
        {{"+"}, &JnExtractImport::TextStatement},
        {{"VERB"}, &JnExtractImport::AddVerb},
    };
    for (const Entry& e : kTable)
        for (const char* pszTag : e.tags)
            if (fBeginsNoCase(m_strRecord, pszTag)) return (this->*e.handler)();
    // An empty record is a blank line or one fReadRecord has already refused and counted, so it
    // must not be counted again.
    if (m_strRecord.empty() || m_strRecord[0] == ' ') return;
    InvalidRecord();
}
