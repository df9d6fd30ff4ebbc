// A DDS record format as the RPG program and the display and printer files share it
// (JnDDSRecFmt): its record name, its screen fields in position order, its text constants and
// the indicators both sides use, each allocated once per (object, purpose). JnDDSText is one
// text constant of a format: a label or column heading of a field, or a static text.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class JnDDSRecFmt;
class JnDDSRegion;
class JnGenPnlElem;
class JnGenRPGFnc;
class JnGenRPGFld;
class JnObj;
class JnRPGDDSFld;
class JnRPGGeneratorBase;

// The purposes of indicators; above 100 the display sets them, not the program.
enum JnDDSPurpose : int {
    kIndSubfileClear = 1,
    kIndSubfileEnd = 2,
    kIndPosNegEdit = 3,
    kIndSflNxtChange = 4,
    kIndVisible = 5,
    kIndSetModified = 6,
    kIndSetSelected = 7,
    kIndDisplaysRcds = 8,
    kIndSubfileDelete = 9,
    kIndSet132 = 10,
    kIndEventEnabled = 11,
    kIndTruncate = 12,
    kIndHighlight = 13,
    kIndUnderline = 14,
    kIndHideUnlessNewPage = 15,
    kIndHeadersFooters = 16,
    kIndModified = 101,
    kIndFunctionKey = 102,
    kIndSelected = 103,
};
// The highest indicator a format gives.
constexpr int kDDSLastIndicator = 89;

// The name of a purpose; "" for another number.
const char* pszDDSPurposeName(int iPurpose);

// One allocated indicator.
struct JnDDSIndicator {
    int iNumber = 0;
    void* pObj = nullptr;
    int iPurpose = 0;
    int fResponse = 0;
};

// Text kinds, and the element types they stand for.
enum JnDDSTextKind : int {
    kTextNone = 0,
    kTextTop = 1,
    kTextLeft = 2,
    kTextRight = 3,
    kTextStatic = 4,
    kTextHeading = 5
};
int iGetDDSTextKind(int eElemType);

class JnDDSText {
public:
    JnDDSText(JnGenPnlElem* pElem, JnDDSRecFmt* pFormat, int iKind, JnRPGDDSFld* pField);
    // "M", the function's number and its next text number.
    void SetName(JnGenRPGFnc* pFnc);
    // The name with its first letter made "G"; empty with fNone.
    char* pszGetName(char* pszBuf, int fNone);
    char* pszGetRawName(char* pszBuf, int fNone);
    char* pszGetKindName(char* pszBuf);
    int iGetElemType() const;
    int iGetKind() const { return m_iKind; }
    JnGenPnlElem* pkGetElem() const { return m_pElem; }
    JnDDSRecFmt* pkGetFormat() const { return m_pFormat; }
    JnRPGDDSFld* pkGetField() const { return m_pField; }
    int fIsSubfile() const { return m_fSubfile; }

private:
    int m_iKind = 0;
    JnGenPnlElem* m_pElem = nullptr;
    JnDDSRecFmt* m_pFormat = nullptr;
    JnRPGDDSFld* m_pField = nullptr;
    RyString m_strName;
    int m_fSubfile = 0;
};

class JnDDSRecFmt {
public:
    explicit JnDDSRecFmt(JnDDSRegion* pRegion);
    JnDDSRecFmt(const JnDDSRecFmt&) = delete;
    JnDDSRecFmt& operator=(const JnDDSRecFmt&) = delete;
    // Deletes its indicators, texts and screen fields.
    ~JnDDSRecFmt();

    void BuildFields();
    // The number of (object, purpose): the recorded one, else with fCreate the next free one
    // up to 89; 0 beyond (8040 into the RPG source, once per region into the error store).
    int iGetIndicator(void* pObj, int iPurpose, int fCreate);
    char* pszGetName(char* pszBuf);
    char* pszGetRegionName(char* pszBuf);
    char* pszGetIndicatorArray(char* pszBuf);
    char* pszGetArrayName(char* pszBuf);
    char* pszGetIndicatorName(char* pszBuf, int iNum);
    // The moves of the main fields' implementations to and from their work fields.
    void GenFieldCode();
    void GenFieldCode2();

    JnDDSRegion* pkGetRegion() const { return m_pRegion; }
    JnContainer<JnRPGDDSFld>& rkGetMainFields() { return m_mainFields; }
    JnContainer<JnRPGDDSFld>& rkGetFields() { return m_fields; }
    JnContainer<JnDDSText>& rkGetTexts() { return m_texts; }
    const JnContainer<JnDDSIndicator>& rkGetIndicators() const { return m_indicators; }
    int iGetFormatNumber() const { return m_iFormatNumber; }
    int iGetArrayOffset() const { return m_iArrayOffset; }
    int fHasInput() const { return m_fHasInput; }
    JnRPGGeneratorBase* pkGetGenerator() const;
    JnGenRPGFnc* pkGetFnc() const;

    // The screen field of the element (an array field's own when pElem is null and pField is
    // given), with its companions and texts, and its child fields; null when its program field
    // cannot be had.
    JnRPGDDSFld* AddField(JnGenPnlElem* pElem, JnRPGDDSFld* pParent, int iArrayIndex, JnObj* pField);
    // The order of screen fields: row, then column; fields without element last.
    static bool fBefore(JnRPGDDSFld* a, JnRPGDDSFld* b);

private:
    // The screen field of an array field, made with pParent as its parent when missing.
    JnRPGDDSFld* pkArrayScreenField(JnGenRPGFld* pProgram, JnRPGDDSFld* pParent);
    void AddChildFields(JnGenPnlElem* pElem, JnRPGDDSFld* pScreen);
    int fIsReport() const;

    JnDDSRegion* m_pRegion = nullptr;
    RyString m_strName;
    RyString m_strIndArray;
    RyString m_strArrayName;
    int m_iArrayOffset = 0;
    int m_iNextIndicator = 1;
    JnContainer<JnDDSIndicator> m_indicators;
    JnContainer<JnRPGDDSFld> m_mainFields;
    JnContainer<JnRPGDDSFld> m_fields;
    JnContainer<JnDDSText> m_texts;
    // Every screen field the format made; each deletes its companions.
    std::vector<std::unique_ptr<JnRPGDDSFld>> m_owned;
    std::map<std::pair<void*, int>, JnDDSIndicator*> m_indicatorIndex;
    std::vector<JnDDSIndicator*> m_byNumber;
    int m_iFormatNumber = 0;
    int m_fHasInput = 0;
};
