// The migration import of a host model extract file into the open local model: the run,
// its reader of the file's records, the dispatch of each record to its handler, the
// number map from host numbers to the objects found or made, the model records, the second
// pass over the triples whose objects came later, and the end of a run with its message
// file, automatic save and the named events an outside migration program waits on.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rynamedevent.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class JnImportProgressDlg;
class JnLargeProperty;
class JnObj;
class JnObjType;
class JnPanel;
class JnPnlElem;
class JnPnlObj;
class JnTriple;
class JnVerb;

// One host number: the object or triple found or made for it, or a triple record kept
// for the second pass.
class JnImportNumberEntry {
public:
    int32_t lNumber = 0;
    JnObj* pObj = nullptr;
    // A triple entry: the triple, or the source when no triple was made by choice.
    JnTriple* pTriple = nullptr;
    JnObj* pTripleSource = nullptr;
    std::string strRecord;
    int fDone = 0;
    int fCreated = 0;
    char cOption = 'K';
    JnImportNumberEntry* pNext = nullptr;
};

// Host numbers in 16000 buckets (the absolute value modulo 16000); a new entry heads its
// bucket's chain, so a number entered twice is found as its newer entry.
class JnImportNumberMap {
public:
    static constexpr int kBuckets = 16000;

    JnImportNumberMap();
    JnImportNumberMap(const JnImportNumberMap&) = delete;
    JnImportNumberMap& operator=(const JnImportNumberMap&) = delete;
    ~JnImportNumberMap();

    static int iBucket(int32_t lNumber);
    void Add(JnImportNumberEntry* pEntry);
    JnImportNumberEntry* pkFind(int32_t lNumber) const;
    JnImportNumberEntry* pkFirst(int iBucket) const { return m_heads[static_cast<size_t>(iBucket)]; }
    int iGetCount() const { return m_iCount; }

private:
    std::vector<JnImportNumberEntry*> m_heads;
    int m_iCount = 0;
};

class JnExtractImport {
public:
    // End status of a run.
    static constexpr int kCancelled = 0;
    static constexpr int kWithErrors = 1;
    static constexpr int kNoErrors = 2;
    // The longest record the host writes.
    static constexpr size_t kRecordLen = 132;
    // The longest narrative text kept.
    static constexpr size_t kNarrativeLen = 65233;

    // Runs the import of the file with the dialog; without a dialog nothing is opened or
    // imported, and an empty name is refused with E-IMPORT-10001.
    JnExtractImport(JnImportProgressDlg* pDialog, const RyString& strFile);
    JnExtractImport(const JnExtractImport&) = delete;
    JnExtractImport& operator=(const JnExtractImport&) = delete;
    // Ends the run: the message file and save, the events.
    ~JnExtractImport();

    // Hands the current record to its handler.
    void Dispatch();

    // Field n (from 1) of the source, or of the current record for "*": the text after the
    // n-th opening delimiter up to the next closing one. Empty for n below 1 or an empty
    // source; a missing field reads empty and, while the report is on, logs E-IMPORT-10060
    // and counts an error.
    std::string GetField(int n, char cOpen = '<', char cClose = '>', const char* pszSource = "*");
    // Field n of the current record as a number; -1 for n below 1 or an empty field.
    int32_t iGetNumberField(int n);
    // A text read as the C library's atol reads it; a number beyond 32 bits logs our
    // E-IMPORT message, counts an error and reads 0.
    int32_t lNumber(const std::string& strText);

    // The number map's queries.
    JnObj* pkObjectOf(int32_t lNumber) const;
    char cOptionOf(int32_t lNumber) const;
    int fCreatedOf(int32_t lNumber) const;
    int fIsKept(int32_t lNumber) const { return cOptionOf(lNumber) == 'K'; }
    // "O" for a number made by the run (or unknown), else its option.
    char cGetOption(int n);
    JnImportNumberEntry* pkAddNumber(int32_t lNumber, int fTriple, JnObj* pObj, int fCreated, char cOption);
    JnObj* pkGetReferencedObject(int n, int fReport, char cOpen = '<', char cClose = '>', const char* pszSource = "*");

    // The record handlers of the model records.
    void ImportObject();
    void ImportTriple();
    void NarrativeHeader();
    void NarrativeDetail();
    void ValueHeader();
    void ValueDetail();
    void AddVerb();
    void LogMessage();
    void FlushNarrative();
    void FlushValue();
    // Refuses every value literal of the run its field's type does not read (58200).
    void RefuseMisfitLiterals();
    void RetryDeferredTriples();

    // The records of action diagrams: a function's statements become lines of the diagram
    // text, which the text import reads when the function's records end.
    void NewActionDiagram();
    void EndActionDiagram();
    void FocusStatement();
    void ControlStateStatement();
    void AssignStatement();
    void OperationStatement();
    void BlockNarrative();
    void TextStatement();
    void ExpressionStatement();
    void CallStatement();
    void VariableStatement();
    void KeywordStatement();
    void FurtherStatement();
    // The shared steps of the statements.
    char cGetActiveMark();
    // The level of field 2; 0 after a statement failure for a level outside 1 to 255.
    int iGetLevel();
    static std::string GetIndent(int n);
    // The tabs, the block mark, the active mark and the level.
    static std::string StatementPrefix(char cMark, int iLevel);
    std::string GetReferenceText(int n, const char* pszSource = "*");
    // The object's name, with "/" and the suffix's reference text when that is not blank.
    std::string GetNameWithSuffix(JnObj* pObj, int nSuffix);
    // The host operator at the text's start as the diagram's, or empty.
    static const char* ConvertOperator(const char* psz);
    std::string ConvertExpression(const std::string& strExpression);
    // Adds field 5 to the comment text; 1 for the last piece.
    int fAppendCommentPiece();
    void StatementFailure();
    // The function whose statements are being written, or none.
    JnObj* pkGetCurrentFunction() const { return m_pFunction; }
    // The path of the current work file: empty while none is open.
    const std::string& rkGetWorkPath() const { return m_strWorkPath; }
    // What the work file received for the current function, kept while it is open.
    const std::string& rkGetWorkText() const { return m_strWorkText; }
    // The lines written for the last function whose statements were imported.
    const std::string& rkGetLastDiagramText() const { return m_strLastDiagram; }

    // The panel records; a panel's layout is saved at every function record and at the end.
    void NewPanel();
    void SavePanel();
    void PanelRecord();
    void ControlProperty();
    void ConstantText();
    void MenuItem();
    void PanelEvent();
    void KeyEvent();
    void ListValue();
    // The element of the current layout that shows the object, by the kind's element type.
    JnPnlElem* pkFindPanelElement(JnObj* pObj, const std::string& strKind, JnObj* pParentVar);
    // A message number's reference text "<ID:name>", or the field itself.
    std::string GetMessageText(int n);
    // The value formats: "col-row" (a number alone is the row) and "r,g,b".
    void ReadPair(const std::string& strValue, LONG& lCol, LONG& lRow);
    LONG lColour(const std::string& strValue);
    static std::string EventName(const std::string& strName);
    // The current layout, none when the panel is not imported.
    JnPanel* pkGetLayout() const { return m_pLayout; }

    // What a run leaves.
    int iGetStatus() const { return m_iStatus; }
    int iGetErrors() const { return m_iErrors; }
    int iGetRecordsRead() const { return m_iRecordsRead; }
    int iGetObjectsCreated() const { return m_iObjects; }
    int iGetTriplesCreated() const { return m_iTriples; }
    int iGetValuesCreated() const { return m_iValues; }
    int iGetDeferred() const { return m_iDeferred; }
    int iGetPercent() const { return m_iPercent; }
    int fGetSaveFailed() const { return m_fSaveFailed; }
    int fGetWindowsMode() const { return m_fWindows; }
    int iGetColMultiplier() const { return m_iColMult; }
    int iGetRowMultiplier() const { return m_iRowMult; }
    int iGetColAdd() const { return m_iColAdd; }
    int iGetRowAdd() const { return m_iRowAdd; }
    const std::string& rkCurrentRecord() const { return m_strRecord; }
    // A new current record: its format and range faults are not reported yet.
    void SetCurrentRecord(const std::string& str);
    // Whether the current record was cut or held a number out of range: reported once, and
    // the model records' handlers do not process its line.
    int fIsRecordRefused() const { return m_fFormatReported || m_fRangeReported; }
    void CountError() { ++m_iErrors; }
    int fGetReport() const { return m_fReport; }
    void SetReport(int fReport) { m_fReport = fReport; }
    JnImportNumberMap* pkGetNumberMap() const { return m_pNumbers.get(); }

private:
    void Start();
    int fReadRecord();
    int fReadLine(std::string& strLine);
    // 1 for a line without control bytes but tabs; else logs the line and counts an error.
    int fCheckLine(const std::string& strLine);
    int fReadHeader();
    int fReadPanelMode();
    int fCheckCancel();
    void UpdateProgress();
    void Finish();
    void SaveResults();
    void WriteMessageFile();
    void SignalEnd(int iStatus);
    // A record of a family this import passes over.
    void PassOver() {}
    void WriteWork(const std::string& strText, int fBinding = 0);
    void SetPanelProperty();
    void SetRegionProperty(JnObj* pVariable);
    void SetFieldProperty(JnObj* pObj);
    // The pair times the multipliers, with the offsets for a panel's size.
    int fSetPair(JnPnlElem* pElem, int iPropId, const std::string& strValue, int fOffsets);
    void ReleaseLayout();
    void CloseWork();
    void InvalidRecord();

    JnObj* pkFindExistingObject(std::string& strName, JnObjType* pType, JnObj* pScope, int fLib1, int fLib2,
                                char cOption);
    void RemoveStoredTriples(JnObj* pObj);
    void DeleteLargeProperties(JnObj* pObj);
    void ReportObjectError(int iMsgId);
    void ReportTripleError(JnObj* pSource, const JnVerb* pVerb, JnObj* pTarget, int32_t lTriple);
    int fIsListedVerb(const std::string& strVerb) const;
    // The record after its first "<".
    std::string RecordTail() const;

    JnImportProgressDlg* m_pDialog;
    RyString m_strFile;
    std::string m_strRecord;
    JnFileDesc m_extract, m_audit;
    std::unique_ptr<JnImportNumberMap> m_pNumbers;
    std::vector<std::string> m_verbs;
    int m_iRecordsRead = 0, m_iRecordCount = 0, m_iObjects = 0, m_iTriples = 0, m_iValues = 0, m_iErrors = 0;
    int m_iDeferred = 0, m_iPercent = 0, m_iLine = 0;
    // A record's cut and its out-of-range number are reported once.
    int m_fFormatReported = 0, m_fRangeReported = 0;
    int m_fReport = 0, m_fSecondPass = 0, m_fCancelled = 0, m_fEnded = 0, m_fSaveFailed = 0;
    int m_iStatus = -1;
    RyNamedEvent m_events[3];
    int32_t m_lLastNumber = 0;
    int m_fTrailingSlash = 0;
    // The current narrative and value.
    JnObj* m_pNarrativeObj = nullptr;
    JnLargeProperty* m_pNarrative = nullptr;
    std::string m_strNarrative;
    int m_fNarrativeTruncated = 0;
    JnObj* m_pValueObj = nullptr;
    JnLargeProperty* m_pValue = nullptr;
    std::string m_strValue;
    // The values whose literal the run stored: checked when the run ends, once every triple
    // that types their fields is made, wherever in the file those came.
    std::vector<JnObj*> m_literals;
    // The panel mode.
    int m_fWindows = 0, m_iColMult = 1, m_iRowMult = 1, m_iColAdd = 0, m_iRowAdd = 0;
    // The current function and its work file.
    int m_fHaveFunction = 0;
    int32_t m_lFunction = 0;
    JnObj* m_pFunction = nullptr;
    int m_fCallHeader = 0;
    std::string m_strExpression, m_strComment;
    JnFileDesc m_work;
    std::string m_strWorkPath, m_strWorkText, m_strLastDiagram, m_strPendingCall;
    // The current panel, its layout and the elements records that follow each other link.
    int m_fHavePanel = 0;
    int32_t m_lPanel = 0;
    JnPnlObj* m_pPanelObj = nullptr;
    JnPanel* m_pLayout = nullptr;
    JnPnlElem* m_pEvent = nullptr;
    JnPnlElem* m_pMenu = nullptr;
    JnPnlElem* m_pMenuItem = nullptr;
    int m_fValuesCleared = 0;
    // The names the progress shows.
    RyString m_strNarrativeName, m_strFunctionName, m_strPanelName;
};

// Runs one import of the file with the progress dialog. The end status (our addition for
// the batch): 0 cancelled, 1 with errors or a failed save, 2 without errors; -1 when
// nothing ran.
int RunExtractImport(JnImportProgressDlg* pDialog, RyString strFile);

// The events an outside migration program creates to learn how a run ended.
extern const char* const kImportEventNames[3];
