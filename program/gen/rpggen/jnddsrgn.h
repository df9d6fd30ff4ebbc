// The DDS regions of a panel object: one per region element of the layout, plus the base
// region of what lies outside every region on a display panel. A single region
// (JnDDSRegionSng, also the base region) has one record format, a subfile region
// (JnDDSRegionGrd) a control and a subfile record format, a report region (JnDDSRegionPrt)
// one. Display regions hold the generated names the RPG program uses and the entries of their
// selector value list.
#pragma once

#include "panel/data/jnpnlelemgen.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <string>

class JnDDSRecFmt;
class JnGenDDSPnl;
class JnGenRPGFnc;
class JnObj;
class JnPnlElem;
class JnRPGDDSFld;
class RyVariable;

// Element properties read as numbers and objects, in the element's current state.
LONG lDDSProp(JnPnlElem* pElem, int iPropId, LONG lDefault = 0);
int fDDSHasProp(JnPnlElem* pElem, int iPropId);
JnObj* pobjDDSProp(JnPnlElem* pElem, int iPropId);
std::string strDDSProp(JnPnlElem* pElem, int iPropId);
JnPnlPoint ptDDSPair(JnPnlElem* pElem, int iPropId);

// The rows of one subfile record: a region of lRegionRows keeps a row for its end text
// unless the plus sign ends it (fPlusEnd), and its heading rows; the rest is shared by the
// records of a page.
LONG lDDSSubfileRecordHeight(LONG lRegionRows, int fPlusEnd, LONG lHeadingRows, LONG lPerPage);

// One value of a selector value list that raises an event.
struct JnDDSValueEntry {
    JnObj* pValue = nullptr;
    JnGenPnlElem* pValueElem = nullptr;
    JnGenPnlElem* pEventElem = nullptr;
    RyString strText;
    RyString strName;
};

class JnDDSRegion {
public:
    // pElem null: the base region.
    JnDDSRegion(JnGenDDSPnl* pPanel, JnGenPnlElem* pElem);
    JnDDSRegion(const JnDDSRegion&) = delete;
    JnDDSRegion& operator=(const JnDDSRegion&) = delete;
    virtual ~JnDDSRegion();

    virtual int iNextNumber() { return 0; }
    virtual char* pszGetName(int, char* pszBuf)
    {
        *pszBuf = '\0';
        return pszBuf;
    }
    virtual JnDDSRecFmt* pkGetRecFmt(int fFlag) = 0;
    virtual int iGetFormatNumber(int fFlag) = 0;
    virtual int fIsSubfile() = 0;
    virtual JnRPGDDSFld* pGetSelectorField() { return nullptr; }
    virtual int fHasGridValues() { return 0; }
    virtual int fHasValues() { return 0; }
    virtual JnContainer<JnDDSValueEntry>* pGetValueEntries() { return nullptr; }
    virtual void GetRecordSize(JnPnlPoint& size) { size = {}; }
    virtual void GetPosition(JnPnlPoint& pt) { pt = {}; }
    virtual int iGetRecordsPerPage() { return 0; }
    // Column and row from 0-based to 1-based.
    virtual void AdjustPosition(JnPnlPoint& pt, int fHeading);
    virtual JnRPGDDSFld* pFirstField() { return nullptr; }

    JnObj* pobjGetObject();
    // "Base Region", else the name of the region element's object.
    char* pszGetName(char* pszBuf);
    // Property 73 in decimal; "?????" when 0.
    char* pszGetNumber(char* pszBuf);
    int fIsPanelVariable();
    int fIsReportVariable();
    // The states Set State statements asked of the region, each once, in the order asked.
    void AddStateEntry(void* p)
    {
        m_stateEntries.SetTestUnique(1);
        m_stateEntries.AddToTail(p);
    }
    const JnContainer<void>& rkGetStateEntries() const { return m_stateEntries; }
    // The edit mask and what follows it in "[...]"; 1 when the mask is not empty.
    int fGetEditMask(JnGenPnlElem* pElem, RyString& rMask, RyString& rExtra);
    void BuildValueEntries(JnDDSRecFmt* pFormat);

    JnGenPnlElem* pkGetElem() const { return m_pElem; }
    JnGenDDSPnl* pkGetPanel() const { return m_pPanel; }
    RyVariable* pkGetVariable() const { return m_pVariable; }
    int fIsBase() const { return m_fBase; }
    int fIndicatorErrorReported() const { return m_fIndicatorErrorReported; }
    void SetIndicatorErrorReported() { m_fIndicatorErrorReported = 1; }
    int iGetRegionNumber() const { return m_iRegionNumber; }
    JnGenRPGFnc* pkGetFnc() const;

protected:
    JnGenPnlElem* m_pElem = nullptr;
    JnGenDDSPnl* m_pPanel = nullptr;
    RyVariable* m_pVariable = nullptr;
    int m_fBase = 0;
    int m_fIndicatorErrorReported = 0;
    int m_iRegionNumber = 0;
    JnContainer<void> m_stateEntries;
};

class JnDDSRegionDsp : public JnDDSRegion {
public:
    JnDDSRegionDsp(JnGenDDSPnl* pPanel, JnGenPnlElem* pElem);
    ~JnDDSRegionDsp() override;

    int iNextNumber() override { return ++m_iRunning; }
    char* pszGetName(int iIndex, char* pszBuf) override;
    JnRPGDDSFld* pGetSelectorField() override { return m_pSelector; }
    int fHasGridValues() override { return m_fHasGridValues; }
    int fHasValues() override { return m_fHasValues; }
    JnContainer<JnDDSValueEntry>* pGetValueEntries() override { return &m_values; }
    JnRPGDDSFld* pFirstField() override;
    using JnDDSRegion::pszGetName;

protected:
    friend class JnDDSRegion;
    void MakeName(int iIndex, int iKind, int iNumber);

    int m_fHasValues = 0;
    int m_fHasGridValues = 0;
    JnRPGDDSFld* m_pSelector = nullptr;
    JnContainer<JnDDSValueEntry> m_values;
    RyString m_astrNames[26];
    int m_iRunning = 0;
};

class JnDDSRegionSng : public JnDDSRegionDsp {
public:
    JnDDSRegionSng(JnGenDDSPnl* pPanel, JnGenPnlElem* pElem);
    ~JnDDSRegionSng() override;
    JnDDSRecFmt* pkGetRecFmt(int) override { return m_pFormat.get(); }
    int iGetFormatNumber(int) override;
    int fIsSubfile() override { return 0; }

private:
    std::unique_ptr<JnDDSRecFmt> m_pFormat;
};

class JnDDSRegionGrd : public JnDDSRegionDsp {
public:
    JnDDSRegionGrd(JnGenDDSPnl* pPanel, JnGenPnlElem* pElem);
    ~JnDDSRegionGrd() override;
    char* pszGetName(int iIndex, char* pszBuf) override;
    // fFlag: the subfile format, else the control format.
    JnDDSRecFmt* pkGetRecFmt(int fFlag) override { return fFlag ? m_pSubfile.get() : m_pControl.get(); }
    int iGetFormatNumber(int fFlag) override;
    int fIsSubfile() override { return 1; }
    void GetRecordSize(JnPnlPoint& size) override;
    void GetPosition(JnPnlPoint& pt) override;
    int iGetRecordsPerPage() override;
    void AdjustPosition(JnPnlPoint& pt, int fHeading) override;
    using JnDDSRegion::pszGetName;

private:
    std::unique_ptr<JnDDSRecFmt> m_pControl;
    std::unique_ptr<JnDDSRecFmt> m_pSubfile;
};

class JnDDSRegionPrt : public JnDDSRegion {
public:
    JnDDSRegionPrt(JnGenDDSPnl* pPanel, JnGenPnlElem* pElem);
    ~JnDDSRegionPrt() override;
    JnDDSRecFmt* pkGetRecFmt(int) override { return m_pFormat.get(); }
    int iGetFormatNumber(int) override;
    int fIsSubfile() override { return 0; }

private:
    std::unique_ptr<JnDDSRecFmt> m_pFormat;
};

// The display positions an edit word or edit code adds to a numeric field.
int iGetEditWordOffset(JnDDSRegion* pRegion, JnRPGDDSFld* pField);
