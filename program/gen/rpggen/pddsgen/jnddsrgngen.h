// The region writers of DDS device files: the common base (JnDDSRgnGnr: the record line, the
// fields with their labels and texts, what was put where), the display base (JnDDSRgnDspGnr:
// attributes, values, validity checks, help areas, positions on the display) and the writer
// of single and base regions (JnDDSRgnSngGnr: window and display mode keywords, the function
// keys, cursor fields and help of the base record), and the subfile writer (JnDDSRgnGrdGnr: the
// subfile record and its control record with the page size, folding and repeated help areas).
#pragma once

#include "panel/data/jnpnlelemgen.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <string>
#include <vector>

class JnDDSDevGenerator;
class JnGenObj;
class JnDDSPnlGenerator;
class JnDDSRegion;
class JnDDSRecFmt;
class JnDDSText;
class JnGenRPGFld;
class JnRPGDDSFld;

// What was put on the display: an element's text or field at its place.
struct JnDDSWrittenItem {
    JnGenPnlElem* pElem = nullptr;
    RyString strText;
    int eType = 0;
    int iCol = 0;
    int iRow = 0;
    int iLength = 0;
    int iHeight = 1;
};

// The name of the generation object's model object's surrogate in ten digits, into the buffer.
char* pszFormatSurrogate(JnGenObj* pGenObj, char* pszBuf);

class JnDDSRgnGnr {
public:
    JnDDSRgnGnr(JnDDSDevGenerator* pGen, JnDDSRegion* pRegion);
    JnDDSRgnGnr(const JnDDSRgnGnr&) = delete;
    JnDDSRgnGnr& operator=(const JnDDSRgnGnr&) = delete;
    virtual ~JnDDSRgnGnr();

    virtual int WriteRecordHeader();
    virtual int WriteFields(int fFolded);
    virtual int GenerateRegion(int) { return 1; }
    virtual void WriteFieldWithTexts(JnRPGDDSFld* pField, int fFolded);
    virtual void WriteFieldTexts(JnRPGDDSFld* pField, int fFolded);
    // A left label's text with leaders (fLeaders) or dots up to the field's attribute byte.
    virtual std::string MakeLabelText(const std::string& strLine, JnRPGDDSFld* pField, int iCol, int iRow, int fLeaders,
                                      int fColon);
    virtual void WriteField(JnRPGDDSFld* pField, int fFolded);
    virtual void WriteText(JnDDSText* pText, int fFolded, int iLine);
    virtual int WriteTextLines(JnDDSText* pText, int iIndVisible, int fFolded, int iIndHide, int iLine);
    virtual void WriteTextAttributes(JnDDSText*, int) {}
    virtual void WriteTextFields(JnDDSText*, int) {}
    virtual void WriteFieldKeywords(JnGenPnlElem*, JnRPGDDSFld*, int) {}
    virtual const char* pszUsage() { return ""; }
    // 0 when the item may be written at its place; the column may be moved.
    virtual int CheckPosition(int, const char*, int&, int&, int, int) { return 0; }
    virtual void SetFolds(int) {}
    virtual void WriteElementHelp(JnGenPnlElem*, JnRPGDDSFld*, int, int, int, int, int) {}
    virtual int fHiddenByParent(JnGenPnlElem*) { return 0; }
    // The first and last rows of what was written (first row 0 when nothing), with the
    // overlap warnings.
    virtual void GetExtent(int& iFirst, int& iLast, int fNoWrap);
    virtual void WriteRowIndicators(JnRPGDDSFld*, int) {}

    JnDDSRegion* pkGetRegion() const { return m_pRegion; }
    JnContainer<JnDDSWrittenItem>& rkGetItems() { return m_items; }

protected:
    void AddItem(JnGenPnlElem* pElem, const char* pszText, int eType, int iCol, int iRow, int iLength);
    int fIsReportRegion();
    void ReportUnicodeField(JnGenRPGFld* pProgram, int fReport);

    JnDDSDevGenerator* m_pGen = nullptr;
    JnDDSRegion* m_pRegion = nullptr;
    JnContainer<JnDDSWrittenItem> m_items;
    char m_szName[256] = {};
    // The length a position check cut the text line it was given to; -1 when it kept it.
    int m_iTextCut = -1;
};

class JnDDSRgnDspGnr : public JnDDSRgnGnr {
public:
    JnDDSRgnDspGnr(JnDDSPnlGenerator* pGen, JnDDSRegion* pRegion);

    void WriteText(JnDDSText* pText, int fFolded, int iLine) override;
    void WriteTextAttributes(JnDDSText* pText, int fNotShown) override;
    void WriteTextFields(JnDDSText* pText, int fNotShown) override;
    void WriteFieldKeywords(JnGenPnlElem* pElem, JnRPGDDSFld* pField, int fNotShown) override;
    const char* pszUsage() override { return "B"; }
    int CheckPosition(int eType, const char* pszName, int& iCol, int& iRow, int iLength, int fFolded) override;
    void WriteElementHelp(JnGenPnlElem* pElem, JnRPGDDSFld* pField, int iCol, int iRow, int iWidth, int iHeight,
                          int fExclude) override;

    // The value list of a list control for VALUES; 0 when it has none.
    int WriteValuesList(JnGenPnlElem* pList, JnRPGDDSFld* pField, std::string& strOut);

protected:
    // DSPMOD by the panel's display size, conditioned on a window by the format's 132 indicator.
    void WriteDisplayMode(JnDDSRecFmt* pFormat);

    JnDDSPnlGenerator* m_pDsp = nullptr;
};

class JnDDSRgnSngGnr : public JnDDSRgnDspGnr {
public:
    using JnDDSRgnDspGnr::JnDDSRgnDspGnr;
    int GenerateRegion(int fFolded) override;

private:
    void WriteFunctionKeys();
};

class JnDDSRgnGrdGnr : public JnDDSRgnDspGnr {
public:
    using JnDDSRgnDspGnr::JnDDSRgnDspGnr;
    ~JnDDSRgnGrdGnr() override;

    int GenerateRegion(int fFolded) override;
    void WriteText(JnDDSText* pText, int fFolded, int iLine) override;
    int CheckPosition(int eType, const char* pszName, int& iCol, int& iRow, int iLength, int fFolded) override;
    void SetFolds(int f) override { m_fFolds = f; }
    void WriteElementHelp(JnGenPnlElem* pElem, JnRPGDDSFld* pField, int iCol, int iRow, int iWidth, int iHeight,
                          int fExclude) override;
    int fHiddenByParent(JnGenPnlElem* pElem) override;
    void GetExtent(int& iFirst, int& iLast, int fNoWrap) override;
    void WriteRowIndicators(JnRPGDDSFld* pField, int fNotShown) override;
    virtual void SetLastLocationUsed(int f) { m_fLastLocationUsed = f; }
    virtual void SetExtraRow(int f) { m_fExtraRow = f; }

private:
    // One help area of the first record, written again for each further record of the page.
    struct HelpArea {
        JnGenPnlElem* pElem = nullptr;
        JnRPGDDSFld* pField = nullptr;
        int iCol = 0, iRow = 0, iWidth = 0, iHeight = 0;
    };
    // The records per page with their warnings; iAlternate the page of the other display size
    // (0 without one).
    int iPageSize(int fFolded, int& iAlternate);
    void WriteFolding();
    std::string RegionName();

    int m_iFirstItemRow = 0;
    int m_iLastItemRow = 0;
    int m_fFolds = 0;
    int m_fLastLocationUsed = 0;
    int m_fExtraRow = 0;
    int m_fHasColumnHeadings = 0;
    int m_fFolded = 0;
    JnContainer<HelpArea> m_helpAreas;
};

// Whether the output-only setting "5250 Generate DDS Output field" is on.
int fDDSOutputFieldSetting();
// The lines of a text: split at a carriage return (with its line feed), a line feed and "^".
std::vector<std::string> DDSTextLines(const std::string& str);
