// The base of the DDS device file generators: one source member holding every panel (display
// file) or every report (printer file) of one RPG function, written in the host's fixed
// columns under sequence keys (panel << 20, region << 8, the part in the low byte; the file
// header and file-level keywords under 256) and sorted by key before it is closed. It holds the
// statement formats, the keyword writer that continues long keywords in EBCDIC lengths, the
// literal quoting, the reports written into the source, and the usage triples of labels and
// help topics.
#pragma once

#include "program/gen/base/jnadusage.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/rpgseverity.h"

#include "winbase/error/errreport.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <cstdarg>
#include <cstdint>
#include <string>

class JnDDSRegion;
class JnGenDDSPnl;
class JnGenObj;
class JnObj;

// The parts of a region's key (its low byte).
constexpr uint32_t kDDSPartRecord = 0x00;
constexpr uint32_t kDDSPartEventHelp = 0x03;
constexpr uint32_t kDDSPartElementHelp = 0x04;
constexpr uint32_t kDDSPartBaseHelp = 0x05;
constexpr uint32_t kDDSPartFields = 0x08;
constexpr uint32_t kDDSPartControl = 0x10;
constexpr uint32_t kDDSPartControlFields = 0x18;
constexpr uint32_t kDDSKeyHeader = 256;
constexpr uint32_t kDDSKeyBaseRegion = 0xFFF00;
constexpr uint32_t kDDSKeyValues = 0x7FFFFFFE;
constexpr uint32_t kDDSKeyValuesEnd = 0x7FFFFFFF;
// The status of a region or panel that met an internal inconsistency.
constexpr int kDDSInternalError = 10265;

// A generator base constructed with the margin of device files.
class JnPanelGenerator : public JnGnr {
public:
    JnPanelGenerator(JnObj* pObj, JnQrySto* pStore) : JnGnr(pObj, pStore, 255) {}
};

class JnDDSDevGenerator : public JnPanelGenerator {
public:
    // pPanels: the RPG generator's device files (not owned).
    JnDDSDevGenerator(JnObj* pObj, JnContainer<JnGenObj>* pPanels);
    ~JnDDSDevGenerator() override;

    // ---- Slots of the writer. ----
    char* pszGetFileName() override;
    // The language of the function that owns the first panel: "RPG400", "RPGIV", "SQLRPG400",
    // else "SQLRPGIV".
    const char* pszGetImplKey() override;
    int GenerateBody() override;
    void Reset() override;
    void WriteCommentPrefix() override;
    char* pszGetImplName(char* pszBuffer) override;
    // The whole member: a source with errors is written to its end and kept; only a cancelled
    // or failed write leaves the old file. 1 when the file is in place and no error was written.
    int Generate() override;

    // ---- Its own slots. ----
    virtual int fIsPrimary132() { return 0; }
    virtual void BeginPanel(JnGenDDSPnl*) {}
    virtual int fIsOwnPanel(JnGenDDSPnl*) { return 0; }
    virtual void WriteFileHeader();
    virtual int WriteFileKeywords() { return 1; }
    virtual int GeneratePanel(JnGenDDSPnl* pPanel);
    virtual int PreparePanel(JnGenDDSPnl*) { return 1; }
    virtual int GenerateRegion(JnDDSRegion*) { return 1; }
    virtual void UpdateLabelUsage();
    virtual void UpdateTopicUsage();

    // ---- Statements. ----
    // The field or constant line; answers fNotShown, raised when the field does not fit the
    // other display size.
    int WriteFieldLine(const char* pszName, int iLength, const char* pszType, int iDecimals, const char* pszUsage,
                       int iPos, int iLine, int iInd1, int fNotShown, int iInd3, const char* pszConstant,
                       const char* pszText, int fOr, int fAnd);
    void WriteRecordLine(const char* pszName);
    // A constant at the column with no line number, conditioned by one indicator (fOn 0:
    // negated; 0 none), column 7 as given.
    void WriteConstantLine(int iPos, const char* pszCol7, int iInd, int fOn, const char* pszConstant);
    // Three indicators, each with its flag (1 plain, 0 negated); 0 leaves a slot blank.
    void WriteCondition(int iInd1, int fOn1, int iInd2, int fOn2, int iInd3, int fOn3, const char* pszCol7);
    void WriteSizeCondition(const char* pszSize);
    void WritePlainLine();
    void WriteHelpLine();
    // The keyword of the format filled with the argument at column 45, continued with "-"
    // where its EBCDIC length passes the margin; the line stays open.
    void WriteKeyword(const char* pszFormat, const char* pszArg, int fComment);
    // A plain line (or the comment prefix) and the keyword.
    void WriteKeywordLine(const char* pszFormat, const char* pszArg, int fComment = 0);
    static std::string QuoteDDSLiteral(const char* pszText);

    // ---- Reports. ----
    // The text of the id into the source as comment lines, counted through the writer's
    // report (fReportV), which leaves the log to the caller; the error sets the status. Both
    // answer the current panel's object (the object generated before any panel is current)
    // for the caller's error-store entry.
    JnObj* pkReportError(int iMsgId, ...);
    JnObj* pkReportWarning(int iMsgId, ...);
    // Into the source and into the error store: the severity word and letter first.
    template <class... Args> void ReportError(int iMsgId, Args... args) { LogReport(0, iMsgId, args...); }
    template <class... Args> void ReportWarning(int iMsgId, Args... args) { LogReport(1, iMsgId, args...); }
    // A report that leaves the status as it is, its severity an error's with fWarning 0.
    template <class... Args> void ReportWarningAs(int fWarning, int iMsgId, Args... args)
    {
        JnObj* pObj = pkReportWarning(iMsgId, pszRPGSeverityWord(fWarning), args...);
        fJnErrorLog(pObj, nullptr, iMsgId, pszRPGSeverityLetter(fWarning), args...);
    }
    void WriteCommentf(const char* pszFmt, ...);
    void WriteEmptyComment();

    // ---- State. ----
    JnGenDDSPnl* pkGetCurrentPanel() const { return m_pCurrentPanel; }
    JnContainer<JnGenObj>* pkGetPanels() const { return m_pPanels; }
    int iGetStatus() const { return m_iStatus; }
    int iGetPanelCounter() const { return m_iPanelCounter; }
    int iGetRegionCounter() const { return m_iRegionCounter; }
    // The key's part (low byte) set, the panel and region bits kept.
    void SetKeyPart(uint32_t uPart);
    uint32_t uGetKey() const { return static_cast<uint32_t>(lGetSequenceKey()); }
    void SetKey(uint32_t uKey) { SetSequenceKey(static_cast<int32_t>(uKey)); }
    int fGenerateUsageTriples() const { return m_fGenerateUsageTriples; }
    void AddLabelUsed(JnObj* pLabel);
    void AddTopicUsed(JnObj* pTopic);
    JnGenDDSPnl* pkGetFirstPanel() const;

protected:
    // Whether the text of the id starts with the severity's place ("%s"); one that names its
    // own severity takes none.
    static int fTakesSeverity(int iMsgId);
    template <class... Args> void LogReport(int fWarning, int iMsgId, Args... args)
    {
        if (!fTakesSeverity(iMsgId)) {
            JnObj* pObj = fWarning ? pkReportWarning(iMsgId, args...) : pkReportError(iMsgId, args...);
            fJnErrorLog(pObj, nullptr, iMsgId, args...);
            return;
        }
        JnObj* pObj = fWarning ? pkReportWarning(iMsgId, pszRPGSeverityWord(1), args...)
                               : pkReportError(iMsgId, pszRPGSeverityWord(0), args...);
        fJnErrorLog(pObj, nullptr, iMsgId, pszRPGSeverityLetter(fWarning), args...);
    }
    JnObj* pkReportedObject();

    JnContainer<JnGenObj>* m_pPanels = nullptr;
    JnGenDDSPnl* m_pCurrentPanel = nullptr;
    int m_iStatus = 1;
    int m_iRegionCounter = 1;
    int m_iPanelCounter = 0;
    uint32_t m_uHeaderKey = kDDSKeyHeader;
    JnUsageList m_labelsUsed;
    JnUsageList m_topicsUsed;
    uint8_t m_fGenerateUsageTriples = 0;

private:
    int GeneratePanels();
    char m_szFileName[kNameBufLen] = {};
};
