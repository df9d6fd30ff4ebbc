// The DDS region writers: fields and their keywords, labels and texts, positions, overlaps
// and the single and base regions' records.
#include "program/gen/rpggen/pddsgen/jnddsrgngen.h"

#include "program/gen/rpggen/pddsgen/jnddspnlgen.h"
#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/ddsgen.h"
#include "resources/ids/largeprop.h"
#include "resources/ids/rpggen.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr char kSource[] = "Src\\Gen\\Pddsgen\\Rgndds";

// Element type numbers as eGetType returns them. The same numbers travel as eType through
// CheckPosition, AddItem and GetExtent, so one value picks the message, the sort group and the
// kind name.
constexpr int kTypeStaticText = 20;
constexpr int kTypeField = 23;
constexpr int kTypeGridField = 47;
constexpr int kTypeLeftLabel = 39;
constexpr int kTypeTopLabel = 40;
constexpr int kTypeRightLabel = 41;
constexpr int kTypeHeading = 48;
constexpr int kTypeEvents = 46;
constexpr int kTypeMenuRef = 25;
constexpr int kTypeFieldValue = 38;

// Indexed by the value of the keyboard shift property, so the order is fixed: 0 gives "X", 2 gives
// "D", 13 gives "G". WriteField checks the range 0 to 13 before it indexes; a new entry needs that
// limit raised too.
constexpr const char* kShifts[] = {"X", "A", "D", "F", "W", "Y", "M", "S", "I", "N", "J", "E", "O", "G"};

// The types whose values are quoted in VALUES and which may take the character checks (LC, VN,
// VNE). Type 'h' is not among them and is tested by itself where it matters.
int fIsCharType(int eAS400) { return eAS400 == 'c' || eAS400 == 'g'; }
int fIsLabel(int eType) { return eType == kTypeLeftLabel || eType == kTypeTopLabel || eType == kTypeRightLabel; }

// The program field's real name, for warnings and for the written items; "" when the field or its
// program field is null. The DDS source itself takes DDSName instead.
std::string NameOf(JnRPGDDSFld* pField)
{
    char sz[256] = "";
    return pField && pField->pkGetBase() ? pField->pkGetBase()->pszGetRealName(sz) : "";
}

// The name that stands in the DDS source; "" for a null field. Returned as a string because the
// buffer is local.
std::string DDSName(JnRPGDDSFld* pField)
{
    char sz[256] = "";
    return pField ? pField->pszGetName(sz, 0) : "";
}

// The word for an element kind in the overlap warning of GetExtent. A type without a case of its
// own counts as static text.
const char* pszKindName(int eType)
{
    switch (eType) {
    case kTypeField:
    case kTypeGridField: return "Field";
    case kTypeLeftLabel: return "Left Label";
    case kTypeTopLabel: return "Top Label";
    case kTypeRightLabel: return "Right Label";
    case kTypeHeading: return "Column Heading";
    default: return "Static text";
    }
}

} // namespace

// Splits a text at CR, LF, CR LF or '^'. The result has at least one line, so an empty text gives
// one empty line, and empty lines are kept: "Order^^No." gives "Order", "" and "No.".
std::vector<std::string> DDSTextLines(const std::string& str)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        if (c == '\r' || c == '\n' || c == '^') {
            // CR LF is one break; without this skip the LF would add an empty line and push the
            // rest of the text down a row.
            if (c == '\r' && i + 1 < str.size() && str[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

int fDDSOutputFieldSetting() { return GetDefault("RPG Generator", "5250 Generate DDS Output field", 0) != 0; }

// Ten digits with leading zeros: surrogate 4711 gives "0000004711", and a missing object gives ten
// zeros. The buffer is the caller's and must hold 256 characters, the size passed to snprintf.
char* pszFormatSurrogate(JnGenObj* pGenObj, char* pszBuf)
{
    JnObj* pObj = pGenObj ? pGenObj->pobjGetRealObject() : nullptr;
    std::snprintf(pszBuf, 256, "%010ld", static_cast<long>(pObj ? pObj->surGetSurrogate() : 0));
    return pszBuf;
}

// ---- The base. ----

JnDDSRgnGnr::JnDDSRgnGnr(JnDDSDevGenerator* pGen, JnDDSRegion* pRegion) : m_pGen(pGen), m_pRegion(pRegion) {}

JnDDSRgnGnr::~JnDDSRgnGnr() { m_items.FlushData(); }

int JnDDSRgnGnr::fIsReportRegion() { return m_pRegion && m_pRegion->fIsReportVariable(); }

// Notes a field or text line that was really written, at the position left by CheckPosition.
// GetExtent works from these items alone, so a caller must not add an element that WriteFieldLine
// reported as not shown. A null text is stored as "".
void JnDDSRgnGnr::AddItem(JnGenPnlElem* pElem, const char* pszText, int eType, int iCol, int iRow, int iLength)
{
    auto* p = new JnDDSWrittenItem;
    p->pElem = pElem;
    p->strText = pszText ? pszText : "";
    p->eType = eType;
    p->iCol = iCol;
    p->iRow = iRow;
    p->iLength = iLength;
    m_items.AddToTail(p);
}

// Starts the record: its name, then the region's name as TEXT. Both names share one buffer, so the
// record line has to go out before pszGetRegionName overwrites it. Returns kDDSInternalError when
// the region has no record format, else 1.
int JnDDSRgnGnr::WriteRecordHeader()
{
    m_pGen->SetKeyPart(kDDSPartRecord);
    JnDDSRecFmt* pFormat = m_pRegion->pkGetRecFmt(1);
    RY_ASSERT(pFormat, return kDDSInternalError);
    char sz[256] = "";
    m_pGen->WriteRecordLine(pFormat->pszGetName(sz));
    pFormat->pszGetRegionName(sz);
    m_pGen->WriteKeywordLine("TEXT( %s )\n", JnDDSDevGenerator::QuoteDDSLiteral(sz).c_str());
    return 1;
}

// Writes the fields, each with the texts tied to it, and then the format's own texts, which belong
// to no field. The line argument -1 asks for every line of a text.
int JnDDSRgnGnr::WriteFields(int fFolded)
{
    m_pGen->SetKeyPart(kDDSPartFields);
    JnDDSRecFmt* pFormat = m_pRegion->pkGetRecFmt(1);
    RY_ASSERT(pFormat, return kDDSInternalError);
    for (JnRPGDDSFld* pField : pFormat->rkGetFields()) WriteFieldWithTexts(pField, fFolded);
    for (JnDDSText* pText : pFormat->rkGetTexts()) WriteText(pText, fFolded, -1);
    return 1;
}

// The texts go out before the field because WriteField ends with the field's keywords and hidden
// fields, and in DDS a keyword belongs to the field or constant line before it.
void JnDDSRgnGnr::WriteFieldWithTexts(JnRPGDDSFld* pField, int fFolded)
{
    WriteFieldTexts(pField, fFolded);
    WriteField(pField, fFolded);
}

void JnDDSRgnGnr::WriteFieldTexts(JnRPGDDSFld* pField, int fFolded)
{
    for (JnDDSText* pText : *pField->plstTexts()) WriteText(pText, fFolded, -1);
}

// Fills the gap between a left label and its field with dots, up to two columns before the field,
// so one column stays free. "Name" in column 2 with the field in column 12 ends before column 6
// and may fill to column 10: spaced leaders give "Name  . .", with the colon "Name  . :", and
// solid ones "Name.....". Without a data element the line comes back unchanged.
std::string JnDDSRgnGnr::MakeLabelText(const std::string& strLine, JnRPGDDSFld* pField, int iCol, int iRow,
                                       int fLeaders, int fColon)
{
    JnGenPnlElem* pData = pField ? pField->pGetDataGenPnlElem() : nullptr;
    if (!pData) return strLine;
    // The display regions' CheckPosition moves a text from row 1, column 1 to column 2. The dots
    // must be counted from there, or they would end one column too far right.
    if (iCol == 1 && iRow == 1) iCol = 2;
    JnPnlPoint pt = pData->ptGetPosition();
    m_pRegion->AdjustPosition(pt, 0);
    const int iFieldCol = static_cast<int>(pt.x);
    std::string str = strLine;
    while (!str.empty() && str.back() == ' ') str.pop_back();
    const int iEnd = iCol + static_cast<int>(str.size());
    const int iStop = iFieldCol - 2;
    if (fLeaders) {
        // A " ." pair needs two columns besides the free one. With a smaller gap the line is
        // returned as it came, padding included.
        if (iFieldCol - iEnd < 3) return strLine;
        int iAt = iEnd;
        // An odd number of columns gets one more blank, so the last dot falls exactly on iStop.
        // Labels of different lengths before fields in the same column thus have their dots in
        // line.
        if ((iStop - iAt + 1) % 2 == 1) {
            str += ' ';
            ++iAt;
        }
        while (iAt + 1 <= iStop) {
            str += " .";
            iAt += 2;
        }
        if (fColon && !str.empty() && str.back() == '.') str.back() = ':';
    } else {
        for (int iAt = iEnd; iAt <= iStop; ++iAt) str += '.';
    }
    return str;
}

// Writes one field: its line, the editing keywords and the other keywords, then its help.
// Position, width, shift and visibility come from the data element, usage and edit mask from the
// field's own element; if either is missing, nothing is written.
void JnDDSRgnGnr::WriteField(JnRPGDDSFld* pField, int fFolded)
{
    JnGenPnlElem* pElem = pField->pGetGenPnlElem();
    JnGenPnlElem* pData = pField->pGetDataGenPnlElem();
    if (!pElem || !pData) return;
    const int fReport = fIsReportRegion();
    // Usage 1 makes an output field on a display only when the setting asks for it; otherwise the
    // display field is written as "B". A report field is "O" in either case.
    const int fOutputOnly = !fReport && fDDSOutputFieldSetting() && pElem->lGetEnumProp(kPropUsage) == 1;
    JnDDSRecFmt* pFormat = m_pRegion->pkGetRecFmt(1);
    const int iVisible = pFormat->iGetIndicator(pData, kIndVisible, 0);
    const int iHide = pFormat->iGetIndicator(pData, kIndHideUnlessNewPage, 0);
    JnGenRPGFld* pProgram = pField->pkGetBase();
    const int eAS400 = pProgram->eGetFieldAS400Type(0);
    const int iDecimals = eAS400 == 'c' || eAS400 == 'h' ? -1 : pProgram->iGetDecimalsLength();
    const std::string strName = NameOf(pField);
    if (eAS400 == 'g') ReportUnicodeField(pProgram, fReport);
    // The screen width less the edit word's extra columns should equal the program field's length:
    // width 12 with an offset of 2 fits length 10. A difference is reported but does not stop the
    // field, and the length from the screen is the one written.
    const int iLength = pData->iGetWidth() - iGetEditWordOffset(m_pRegion, pField);
    if (iLength != pProgram->iGetLength()) {
        if (iLength > pProgram->iGetLength())
            m_pGen->ReportWarningAs(0, kMsgDdsFieldLengthDiffers, strName.c_str(), iLength, pProgram->iGetLength());
        else
            m_pGen->ReportWarning(kMsgDdsFieldLengthDiffers, strName.c_str(), iLength, pProgram->iGetLength());
    }
    // The data type from the keyboard shift.
    std::string strType;
    // -1 stays when the property is not found, and then a DBCS field defaults to "O". A property
    // value within the range takes precedence over that default.
    LONG lShift = -1;
    if (pData->fCopyPropertyValueRecursive(kPropKeyboardShift, &lShift) && lShift >= 0 && lShift <= 13)
        strType = kShifts[lShift];
    else if (pProgram->fIsDbcs())
        strType = "O";
    // These four shifts are dropped, with a warning, for a field that is not DBCS; the type is
    // then left blank.
    if ((strType == "J" || strType == "E" || strType == "O" || strType == "G") && !pProgram->fIsDbcs()) {
        m_pGen->ReportWarning(kMsgDdsShiftNeedsDbcs, strType.c_str());
        strType = "";
    }
    // Must follow the DBCS test above, which would otherwise clear the "G" of a field that is not
    // DBCS.
    if (eAS400 == 'g') strType = "G";
    // "J" and "E" call for an even length of at least 4: lengths 2 and 5 are reported, 4 is not.
    // The type and the length are written all the same.
    if ((strType == "J" || strType == "E") && (iLength % 2 == 1 || iLength < 3))
        m_pGen->ReportWarningAs(0, kMsgDdsShiftOddLength, iLength, strType.c_str());
    JnPnlPoint pt = pData->ptGetPosition();
    m_pRegion->AdjustPosition(pt, 0);
    int iCol = static_cast<int>(pt.x);
    int iRow = static_cast<int>(pt.y);
    // Nonzero means the field is not to be shown. The tests run one after another, so an element
    // already ruled out raises no position warning. CheckPosition may also change iCol, which the
    // field line, the item and the help below then use.
    int fNotShown = pData->fVisibleInAllStates(0);
    if (!fNotShown) fNotShown = CheckPosition(kTypeField, strName.c_str(), iCol, iRow, iLength, fFolded);
    if (!fNotShown) fNotShown = fHiddenByParent(pData);
    // A report leaves out such a field entirely. A display goes on, because WriteFieldKeywords
    // still has to deal with the fields that accompany it.
    if (fNotShown && fReport) return;
    // The result replaces the flag passed in: WriteFieldLine has the last word on whether the
    // field is shown, and the item, the keywords and the help follow it.
    fNotShown = m_pGen->WriteFieldLine(DDSName(pField).c_str(), iLength, strType.c_str(), iDecimals,
                                       fOutputOnly || fReport ? "O" : "B", iCol, iRow, iVisible, fNotShown, iHide,
                                       nullptr, strName.c_str(), 0, 0);
    if (!fNotShown) {
        AddItem(pData, strName.c_str(), kTypeField, iCol, iRow, iLength);
        RyString strMask, strExtra;
        if (eAS400 != 'c' && eAS400 != 'h' && eAS400 != 'g' && m_pRegion->fGetEditMask(pElem, strMask, strExtra)) {
            std::string strMaskText = strMask.c_str();
            // A mask of one character is an edit code, written in upper case; a longer one is an
            // edit word. Code "j" with asterisk fill gives EDTCDE( J *), and with a currency sign
            // "$" instead it gives EDTCDE( J $). Asterisk fill wins when both are set.
            if (strMaskText.size() == 1) {
                strMaskText[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(strMaskText[0])));
                // The panel tables keep asterisk fill on the field element, beside its currency.
                if (pData->lGetEnumProp(kPropAsteriskFill) == 1 || pElem->lGetEnumProp(kPropAsteriskFill) == 1) {
                    strMaskText += " *";
                } else {
                    RyString strCurrency;
                    pElem->pszGetString(strCurrency, kPropEditCode);
                    if (!strCurrency.IsEmpty()) strMaskText += std::string(" ") + strCurrency.c_str();
                }
                m_pGen->WriteKeywordLine("EDTCDE( %s)\n", strMaskText.c_str());
            } else {
                m_pGen->WriteKeywordLine("EDTWRD( '%s')\n", strMaskText.c_str());
            }
        }
        if (eAS400 == 'g') m_pGen->WriteKeywordLine("%s", fReport ? "CCSID(1200 )\n" : "CCSID(1200 *MIN)\n");
    }
    // Called for a field that is not shown as well: the flag lets the writer hold back the visible
    // keywords, while the display's hidden field is still written.
    WriteFieldKeywords(pData, pField, fNotShown);
    if (!fNotShown) WriteElementHelp(pData, pField, iCol, iRow, iLength, 1, 0);
}

// The host's display and printer files take no Unicode field from such a function: an error
// that leaves the status as it is. The member's comment keeps the names within 100 characters
// (implementation names where the real ones run longer); the error store gets them whole.
void JnDDSRgnGnr::ReportUnicodeField(JnGenRPGFld* pProgram, int fReport)
{
    constexpr size_t kMaxNames = 100;
    JnGenRPGFnc* pFnc = m_pRegion->pkGetPanel()->pkGetFnc();
    char sz[256] = "";
    const std::string strFnc = pFnc ? pFnc->pszGetRealName(sz) : "";
    const std::string strField = pProgram->pszGetRealName(sz);
    std::string strFncShown = strFnc, strFieldShown = strField;
    // Shortens in two steps, the function first. Names of 70 and 40 characters exceed the limit,
    // so the function's implementation name is taken; the field keeps its real name if the two now
    // fit in 100.
    if (pFnc && strFnc.size() + strField.size() > kMaxNames) {
        strFncShown = pFnc->pszGetImplName(sz);
        if (strFncShown.size() + strField.size() > kMaxNames) strFieldShown = pProgram->pszGetImplName(sz);
    }
    const char* pszKind = RyResText(fReport ? kTxtReportKind : kTxtPanelKind);
    JnObj* pObj = m_pGen->pkReportWarning(kMsgDdsUnicodeField, RyResText(kTxtRpgSeverityError), strFncShown.c_str(),
                                          strFieldShown.c_str(), pszKind);
    fJnErrorLog(pObj, nullptr, kMsgDdsUnicodeField, RyResText(kTxtCppErrorLetter), strFnc.c_str(), strField.c_str(),
                pszKind);
}

// Writes the text's lines and then its attribute field, once for the whole text since its lines
// share it. iLine picks a single line counted from 0; a negative value takes all of them. The
// field counts as shown as soon as one line is.
void JnDDSRgnGnr::WriteText(JnDDSText* pText, int fFolded, int iLine)
{
    JnDDSRecFmt* pFormat = m_pRegion->pkGetRecFmt(1);
    const int iVisible = pFormat->iGetIndicator(pText->pkGetElem(), kIndVisible, 0);
    const int iHide = pFormat->iGetIndicator(pText->pkGetElem(), kIndHideUnlessNewPage, 0);
    const int fNotShown = WriteTextLines(pText, iVisible, fFolded, iHide, iLine);
    WriteTextFields(pText, fNotShown);
}

// Writes the lines that fit the element's height and returns 0 when at least one is shown, 1 when
// none is. The position is that of the element after the region's adjustment, with one row for
// each line.
int JnDDSRgnGnr::WriteTextLines(JnDDSText* pText, int iIndVisible, int fFolded, int iIndHide, int iLine)
{
    JnGenPnlElem* pElem = pText->pkGetElem();
    if (!pElem || pElem->fVisibleInAllStates(0)) return 1;
    const int eType = pText->iGetElemType();
    JnPnlPoint pt = pElem->ptGetPosition();
    m_pRegion->AdjustPosition(pt, eType == kTypeHeading);
    const JnPnlPoint size = pElem->dimGetSize();
    RyString strText;
    pElem->pszGetString(strText, kPropText);
    const std::vector<std::string> lines = DDSTextLines(strText.c_str());
    const int n = static_cast<int>(lines.size());
    const int h = std::max(static_cast<int>(size.y), 1);
    // A text shorter than its element sits at the bottom: one line in a height of 3 gives iFirst 2
    // and lands in the third row. A text with more lines than rows loses the last ones: of 4 lines
    // in a height of 2, the first two are written.
    const int iFirst = n < h ? h - n : 0;
    int fNotShown = 1;
    for (int i = 0; i < n && iFirst + i < h; ++i) {
        // Skipping inside the loop keeps i as the line's own number, so a line written alone still
        // gets the row it has in the full text.
        if (iLine >= 0 && i != iLine) continue;
        std::string str = lines[static_cast<size_t>(i)];
        // Padded or cut to the element's width, so the text covers the same columns whatever its
        // length. A negative width counts as 0, which keeps the size_t conversion from giving a
        // huge length.
        str.resize(static_cast<size_t>(std::max(static_cast<int>(size.x), 0)), ' ');
        int iCol = static_cast<int>(pt.x);
        int iRow = static_cast<int>(pt.y) + iFirst + i;
        JnRPGDDSFld* pField = pText->pkGetField();
        if (eType == kTypeLeftLabel && pField) {
            const LONG lLeaders = lDDSProp(pElem->pGetElement(), kPropLabelStyle, 0);
            // Style 0, also the default without the property, gives spaced dots and style 2 solid
            // ones; other styles leave the label as it is. The colon is asked for when the field
            // has usage 1, but MakeLabelText sets it for spaced dots only.
            if (lLeaders == 0 || lLeaders == 2) {
                JnGenPnlElem* pFieldElem = pField->pGetGenPnlElem();
                const int fColon = pFieldElem && pFieldElem->lGetEnumProp(kPropUsage) == 1;
                str = MakeLabelText(str, pField, iCol, iRow, lLeaders == 0, fColon);
            }
        }
        // Cleared for each line before CheckPosition, so that a cut read afterwards belongs to
        // this line. -1 leaves the text whole; 0 or more is the number of characters to keep.
        m_iTextCut = -1;
        int fLineHidden = CheckPosition(eType, str.c_str(), iCol, iRow, static_cast<int>(str.size()), fFolded);
        if (m_iTextCut >= 0 && static_cast<size_t>(m_iTextCut) < str.size())
            str.resize(static_cast<size_t>(m_iTextCut));
        if (!fLineHidden) fLineHidden = fHiddenByParent(pElem);
        fLineHidden = m_pGen->WriteFieldLine("", 0, "", -1, "", iCol, iRow, iIndVisible, fLineHidden, iIndHide,
                                             str.c_str(), nullptr, 0, 0);
        if (!fLineHidden) {
            fNotShown = 0;
            AddItem(pElem, str.c_str(), eType, iCol, iRow, static_cast<int>(str.size()));
        }
        WriteTextAttributes(pText, fLineHidden);
        // The label gets the help of its field for its own area. It passes 1 for fExclude, where
        // the field in WriteField passes 0.
        if (pField && !fLineHidden) WriteElementHelp(pElem, pField, iCol, iRow, static_cast<int>(str.size()), 1, 1);
    }
    return fNotShown;
}

// Finds the first and last row taken by the written items and warns of items that overlap. Both
// rows stay 0 when nothing was written, which GenerateRegion tests before it reports a range. With
// fNoWrap an item ends at the right edge instead of running on into the next row.
void JnDDSRgnGnr::GetExtent(int& iFirst, int& iLast, int fNoWrap)
{
    iFirst = iLast = 0;
    std::vector<JnDDSWrittenItem*> items(m_items.begin(), m_items.end());
    // Column headings come first, and within each group the items go by row, column and length, so
    // their start positions ascend for the overlap test below.
    std::stable_sort(items.begin(), items.end(), [](JnDDSWrittenItem* a, JnDDSWrittenItem* b) {
        const int fA = a->eType == kTypeHeading, fB = b->eType == kTypeHeading;
        if (fA != fB) return fA > fB;
        if (a->iRow != b->iRow) return a->iRow < b->iRow;
        if (a->iCol != b->iCol) return a->iCol < b->iCol;
        return a->iLength < b->iLength;
    });
    JnPnlPoint own;
    m_pRegion->pkGetPanel()->GetDisplaySize(own, 0);
    const int iWidth = std::max(static_cast<int>(own.x), 1);
    // An item's end as a position counted over the screen's rows.
    auto Start = [&](JnDDSWrittenItem* p) { return (p->iRow - 1) * iWidth + p->iCol - 1; };
    // Start counts from 0 and End is the position after the last one. At width 80, an item in row
    // 2, column 79, of length 4 runs from 158 to 162, so its last row is 161 / 80 + 1 = 3; with
    // fNoWrap the end is 160 and the last row 2.
    auto End = [&](JnDDSWrittenItem* p) {
        const int iEnd = (p->iRow - 1) * iWidth + p->iCol + p->iLength - 1;
        return fNoWrap ? std::min(iEnd, p->iRow * iWidth) : iEnd;
    };
    for (JnDDSWrittenItem* p : items) {
        // The attribute byte before a 5250 field takes a position of its own, and for column 1
        // that is the end of the row above. An item in row 5, column 1 therefore makes row 4 the
        // first row.
        const int iTop = p->iCol == 1 ? p->iRow - 1 : p->iRow;
        const int iBottom = (End(p) - 1) / iWidth + 1;
        if (iFirst == 0 || iTop < iFirst) iFirst = iTop;
        iLast = std::max(iLast, iBottom);
    }
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            // Items that merely touch do not overlap: columns 5 to 7 end at 7, and an item in
            // column 8 starts at 7. Within a group later items start no earlier, so the comparison
            // for this item can end here.
            if (Start(items[j]) >= End(items[i])) break;
            m_pGen->ReportWarning(kMsgDdsItemsOverlap, pszKindName(items[i]->eType), items[i]->strText.c_str(),
                                  pszKindName(items[j]->eType), items[j]->strText.c_str());
        }
}

// ---- Display regions. ----

JnDDSRgnDspGnr::JnDDSRgnDspGnr(JnDDSPnlGenerator* pGen, JnDDSRegion* pRegion) : JnDDSRgnGnr(pGen, pRegion), m_pDsp(pGen)
{
}

// Before a label is written, notes the label objects it draws on when usage triples are wanted:
// the field's label for that side and one named by the parent element itself. This happens even if
// the text then turns out not to be shown.
void JnDDSRgnDspGnr::WriteText(JnDDSText* pText, int fFolded, int iLine)
{
    JnGenPnlElem* pElem = pText->pkGetElem();
    if (m_pGen->fGenerateUsageTriples() && pElem && fIsLabel(pElem->eGetType())) {
        JnPnlElem* pParent = pElem->pGetParent();
        JnObj* pField = pobjDDSProp(pParent, kPropObject);
        if (pField) {
            JnObj* pLabel = pElem->eGetType() == kTypeLeftLabel  ? JnPanel::pobjGetLeftLabel(pField)
                            : pElem->eGetType() == kTypeTopLabel ? JnPanel::pobjGetTopLabel(pField)
                                                                 : JnPanel::pobjGetRightLabel(pField);
            if (pLabel && pLabel->pkGetObjType() == pk_TYPE_Label) m_pGen->AddLabelUsed(pLabel);
            JnObj* pOwn = pobjDDSProp(pParent, kPropEditMask);
            if (pOwn && pOwn->pkGetObjType() == pk_TYPE_Label) m_pGen->AddLabelUsed(pOwn);
        }
    }
    JnDDSRgnGnr::WriteText(pText, fFolded, iLine);
}

// DSPATR names a program-to-system field with "&", so the program can change the attributes at run
// time. WriteTextFields defines that field under the same name; a text without a name gets
// neither.
void JnDDSRgnDspGnr::WriteTextAttributes(JnDDSText* pText, int fNotShown)
{
    char sz[256] = "";
    pText->pszGetName(sz, 0);
    if (*sz) m_pGen->WriteKeywordLine("DSPATR( %s )\n", (std::string("&") + sz).c_str(), fNotShown);
}

void JnDDSRgnDspGnr::WriteTextFields(JnDDSText* pText, int fNotShown)
{
    char sz[256] = "";
    pText->pszGetName(sz, 0);
    if (*sz) m_pGen->WriteFieldLine(sz, 1, "A", -1, "P", 0, 0, 0, fNotShown, 0, nullptr, nullptr, 0, 0);
}

// Builds the operands of VALUES from the list's value elements and writes a comment line for each
// value. Character values are quoted and every operand is followed by a blank, so 5 and 7 give "5
// 7 ". Returns 0 for type 'h' or when no element names a value; the caller then warns instead of
// writing the keyword.
int JnDDSRgnDspGnr::WriteValuesList(JnGenPnlElem* pList, JnRPGDDSFld* pField, std::string& strOut)
{
    JnGenRPGFld* pProgram = pField->pkGetBase();
    const int eAS400 = pProgram->eGetFieldAS400Type(0);
    if (eAS400 == 'h' || !pList || !pList->pGetElement()) return 0;
    const int fQuote = fIsCharType(eAS400);
    char szPanel[256] = "";
    pszFormatSurrogate(m_pRegion->pkGetPanel(), szPanel);
    RY_ASSERT(pList->iGetId() != 0, return 0);
    char szControl[16];
    std::snprintf(szControl, sizeof szControl, "%05d", pList->iGetId());
    int fAny = 0;
    int fBlankSeen = 0;
    for (JnPnlElem* pValueElem : pList->pGetElement()->rkGetChildren()) {
        if (pValueElem->eGetType() != kTypeFieldValue) continue;
        JnObj* pValue = pobjDDSProp(pValueElem, kPropValue);
        if (!pValue) continue;
        fAny = 1;
        RyString strLiteral;
        pProgram->GetValue(pValue, strLiteral, nullptr);
        std::string str = strLiteral.c_str();
        const size_t iBreak = str.find('\n');
        if (iBreak != std::string::npos) str.erase(iBreak);
        // The first empty value stands for blank or zero. A later empty one would repeat it, so it
        // is left out with a warning: numeric values "", "5" and "" give "0 5 " and one warning.
        // Its comment line is still written, with an empty text.
        const char* pszBlank = fQuote ? " " : "0";
        if (str.empty() && !fBlankSeen) str = pszBlank;
        if (!str.empty()) {
            if (str == pszBlank) fBlankSeen = 1;
            strOut += (fQuote ? JnDDSDevGenerator::QuoteDDSLiteral(str.c_str()) : str) + " ";
        } else {
            JnGenPnlElem* pView = m_pRegion->pkGetPanel()->pkGetGenPnlElem(pValueElem);
            m_pGen->ReportWarning(kMsgDdsNullValueExists, pView ? pView->pszGetCommentText() : "");
        }
        char szValue[16];
        std::snprintf(szValue, sizeof szValue, "%010ld", static_cast<long>(pValue->surGetSurrogate()));
        m_pDsp->WriteValueComment(szPanel, szControl, szValue, str.c_str());
    }
    return fAny;
}

// Writes the keywords of the field line just written, then the extra fields that go with it. This
// order matters: DDS attaches a keyword to the field before it, so DSPATR, VALUES and CHECK must
// be out before the "P" and "H" fields start lines of their own.
void JnDDSRgnDspGnr::WriteFieldKeywords(JnGenPnlElem* pElem, JnRPGDDSFld* pField, int fNotShown)
{
    JnGenPnlElem* pFieldElem = pField->pGetGenPnlElem();
    const int fOutputOnly = fDDSOutputFieldSetting() && pFieldElem && pFieldElem->lGetEnumProp(kPropUsage) == 1;
    char sz[256] = "";
    pField->pszGetScreenGName(sz, 0);
    if (*sz) m_pGen->WriteKeywordLine("DSPATR( %s )\n", (std::string("&") + sz).c_str(), fNotShown);
    JnGenRPGFld* pProgram = pField->pkGetBase();
    const int eAS400 = pProgram->eGetFieldAS400Type(0);
    if (!fNotShown) {
        if (!fOutputOnly && pElem->fIsDDSListControl()) {
            std::string strList;
            if (WriteValuesList(pElem, pField, strList))
                m_pGen->WriteKeywordLine("VALUES( %s)\n", strList.c_str());
            else
                m_pGen->ReportWarning(kMsgDdsNoFieldValues, NameOf(pField).c_str());
        }
        // Collects the codes for one CHECK keyword, each with a blank after it: name validation
        // with blanks allowed gives "VN AB " and so CHECK( VN AB ). Nothing is written when no
        // code applies or the field is output only.
        std::string strCheck;
        auto Test = [&](int iProp, LONG l) { return pElem->fTestFirstProp(iProp, l); };
        const int fChar = fIsCharType(eAS400);
        if (Test(kPropMandatoryEntry, 1)) strCheck += "ME ";
        if ((Test(kPropCharacterCase, 0) || Test(kPropCharacterCase, 1)) && fChar) strCheck += "LC ";
        if (Test(kPropFieldExitRequired, 1)) strCheck += "ER ";
        if (Test(kPropFieldExitRequired, 1)) strCheck += "FE ";
        int fNameOrModulus = 0;
        if (!pElem->fIsDDSListControl()) {
            if (fChar && Test(kPropCharacterValidation, 0)) strCheck += "VN ", fNameOrModulus = 1;
            if (fChar && Test(kPropCharacterValidation, 1)) strCheck += "VNE ", fNameOrModulus = 1;
            if (Test(kPropExitCheck, 0)) strCheck += "MF ";
            if (Test(kPropExitCheck, 1)) strCheck += "RB ";
            if (Test(kPropExitCheck, 2)) strCheck += "RZ ";
            if (!fChar && eAS400 != 'h') {
                const char* apsz[] = {"M10 ", "M10F ", "M11 ", "M11F "};
                for (int i = 0; i < 4; ++i)
                    if (Test(kPropNumericValidation, i)) strCheck += apsz[i], fNameOrModulus = 1;
            }
            // AB is added only beside a name or modulus check, which is what fNameOrModulus
            // records.
            if (Test(kPropAllowBlank, 1) && fNameOrModulus) strCheck += "AB ";
        }
        if (!strCheck.empty() && !fOutputOnly) m_pGen->WriteKeywordLine("CHECK( %s)\n", strCheck.c_str());
    }
    WriteRowIndicators(pField, fNotShown);
    if (*sz) m_pGen->WriteFieldLine(sz, 1, "A", -1, "P", 0, 0, 0, fNotShown, 0, nullptr, nullptr, 0, 0);
    // The hidden companion has no position, so it is passed as not shown. For type 'g' its length
    // is worked out from the program length: 10 gives 5 * 5 + 1 = 26, and 11 gives 5 * 5 + 4 = 29.
    if (JnRPGDDSFld* pHidden = pField->pkGetHFld()) {
        int iLength = pProgram->iGetLength();
        if (eAS400 == 'g') iLength = (iLength / 2) * 5 + (iLength % 2 == 0 ? 1 : 4);
        const int iDecimals = eAS400 == 'c' || eAS400 == 'h' || eAS400 == 'g' ? -1 : pProgram->iGetDecimalsLength();
        m_pGen->WriteFieldLine(DDSName(pHidden).c_str(), iLength, "", iDecimals, "H", 0, 0, 0, 1, 0, nullptr, nullptr,
                               0, 0);
    }
}

// Returns 1 when the element cannot be placed, after a warning, and 0 when it can. iCol is a
// reference because the method may move the element, so callers must go on with the changed value.
int JnDDSRgnDspGnr::CheckPosition(int eType, const char* pszName, int& iCol, int& iRow, int iLength, int fFolded)
{
    JnGenDDSPnl* pPanel = m_pRegion->pkGetPanel();
    JnPnlPoint own;
    pPanel->GetDisplaySize(own, 0);
    // The message lines at the bottom are not available to the panel: with 24 rows and 1 message
    // line, row 23 is the last valid one. A negative property value counts as 0.
    own.y -= std::max<LONG>(lDDSProp(pPanel->pkGetRootElem(), kPropMessageLines, 0), 0);
    if ((eType == kTypeField || eType == kTypeGridField) && iLength == 0) {
        m_pGen->ReportWarning(kMsgDdsInvalidSize, pszName, iLength);
        return 1;
    }
    // Row 1, column 1 leaves no position for the attribute byte before the element, so it moves to
    // column 2 with a warning and is still shown.
    if (iCol == 1 && iRow == 1) {
        m_pGen->ReportWarning(kMsgDdsPositionOneOne);
        iCol = 2;
    }
    int fValid = iCol >= 1 && iRow >= 1 && iCol <= own.x && iRow <= own.y;
    // An element past the right edge, such as column 75 with length 10 on 80 columns, is accepted
    // when folded, and the fold is noted. Otherwise it is refused in a subfile or a window, while
    // on a full screen it may run on into the next row.
    if (fValid && iCol + iLength - 1 > own.x) {
        if (fFolded)
            SetFolds(1);
        else if (m_pRegion->fIsSubfile() || pPanel->fIsWindow())
            fValid = 0;
    }
    if (fValid) return 0;
    const int iMsg = eType == kTypeField || eType == kTypeGridField ? kMsgDdsFieldLocation
                     : fIsLabel(eType) || eType == kTypeHeading     ? kMsgDdsLabelLocation
                     : eType == kTypeStaticText                     ? kMsgDdsTextLocation
                                                                    : kMsgDdsElementLocation;
    m_pGen->ReportWarning(iMsg, pszName, iCol, iRow);
    return 1;
}

// Writes the help area of a field or its label when the function has a help group and the field
// names a topic. SetHelpWritten tells the base region that element help exists on this panel.
void JnDDSRgnDspGnr::WriteElementHelp(JnGenPnlElem*, JnRPGDDSFld* pField, int iCol, int iRow, int iWidth, int iHeight,
                                      int fExclude)
{
    if (m_pDsp->rkGetHelpGroup().IsEmpty() || !pField || !pField->pGetGenPnlElem()) return;
    JnObj* pTopic = pobjDDSProp(pField->pGetGenPnlElem()->pGetElement(), kPropHelpTopic);
    if (!pTopic) return;
    if (m_pGen->fGenerateUsageTriples()) m_pGen->AddTopicUsed(pTopic);
    const std::string strModule = JnDDSPnlGenerator::HelpModule(pTopic, m_pRegion->pkGetFnc());
    if (strModule.empty()) return;
    const uint32_t uKey = m_pGen->uGetKey();
    // Help specifications belong to the panel's base record, not to the region being written. The
    // key keeps its upper twelve bits and takes the base region and the help part below them; it
    // is put back at the end, so that the following lines return to this region.
    m_pGen->SetKey((uKey & 0xFFF00000u) | kDDSKeyBaseRegion | kDDSPartElementHelp);
    JnDDSRecFmt* pBase = m_pRegion->pkGetPanel()->pkGetFirstRecFmt();
    const int iInd = pBase ? pBase->iGetIndicator(m_pRegion->pkGetElem(), kIndVisible, 0) : 0;
    m_pDsp->WriteHelpSpec(iCol, iRow, iWidth, iHeight, strModule.c_str(), m_pDsp->rkGetHelpGroup().c_str(), iInd,
                          fExclude, 0);
    m_pDsp->SetHelpWritten();
    m_pGen->SetKey(uKey);
}

// Names a display size only where the panel differs from the file's primary one: *DS3 for an
// 80-column panel in a 132-column file, *DS4 for the reverse. An 80-column window in an 80-column
// file gets *DS4 under an indicator, since the display may be in 132 columns when it opens.
void JnDDSRgnDspGnr::WriteDisplayMode(JnDDSRecFmt* pFormat)
{
    JnGenDDSPnl* pPanel = m_pRegion->pkGetPanel();
    const int f132 = lDDSProp(pPanel->pkGetRootElem(), kPropWideScreen) == 1;
    if (!f132) {
        if (m_pGen->fIsPrimary132()) {
            m_pGen->WriteKeywordLine("DSPMOD( *DS3)", "");
        } else if (pPanel->fIsWindow()) {
            m_pGen->WriteCondition(pFormat->iGetIndicator(m_pRegion->pkGetElem(), kIndSet132, 0), 1, 0, 1, 0, 1,
                                   nullptr);
            m_pGen->WriteKeyword("DSPMOD( *DS4)", "", 0);
        }
    } else if (!m_pGen->fIsPrimary132()) {
        m_pGen->WriteKeywordLine("DSPMOD( *DS4)", "");
    }
}

// ---- Single and base regions. ----

void JnDDSRgnSngGnr::WriteFunctionKeys()
{
    JnGenDDSPnl* pPanel = m_pRegion->pkGetPanel();
    JnPnlElem* pRoot = pPanel->pkGetRootElem();
    JnPnlElem* pEvents = pRoot ? pRoot->pkGetElementByType(kTypeEvents) : nullptr;
    if (!pEvents) return;
    JnDDSRecFmt* pFormat = m_pRegion->pkGetRecFmt(1);
    for (JnPnlElem* pEvent : pEvents->rkGetChildren()) {
        JnPnlElem* pTarget = pEvent->pkGetIdProperty(kPropKeyTarget);
        // An event that points to a menu entry is followed to that entry's own event, whose text
        // then describes the key. An event that leads nowhere gets no key.
        if (pTarget && pTarget->eGetType() == kTypeMenuRef) pTarget = pTarget->pkGetIdProperty(kPropEvent);
        if (!pTarget) continue;
        const int iCode = static_cast<int>(lDDSProp(pEvent, kPropTerminalKey, -1));
        const char* pszKeyword = JnDDSPnlGenerator::pszGetKeyKeyword(iCode);
        // Codes 112 to 135 are F1 to F24. They are written here on the record; the keys below are
        // merely noted in the panel generator as used.
        if (pszKeyword && iCode >= 112 && iCode <= 135) {
            JnGenPnlElem* pView = pPanel->pkGetGenPnlElem(pEvent);
            // The keyword is conditioned by the event's own enabled indicator, while the response
            // indicator belongs to the region and is the same for all its function keys. Code 114
            // with response 5 and text "Exit" gives CF03( 05 'Exit' ).
            const int iEnabled = pFormat->iGetIndicator(pView, kIndEventEnabled, 0);
            const int iResponse = pFormat->iGetIndicator(m_pRegion->pkGetElem(), kIndFunctionKey, 1);
            m_pGen->WriteCondition(iEnabled, 1, 0, 1, 0, 1, nullptr);
            char sz[512];
            std::snprintf(sz, sizeof sz, "%s( %-2.2d %s )\n", pszKeyword, iResponse,
                          JnDDSDevGenerator::QuoteDDSLiteral(strDDSProp(pTarget, kPropText).c_str()).c_str());
            m_pGen->WriteKeyword("%s", sz, 0);
            m_pDsp->MarkKeyUsed(iCode);
        } else if (iCode == 33) {
            m_pDsp->SetPageUpUsed();
        } else if (iCode == 34) {
            m_pDsp->SetPageDownUsed();
        } else if (iCode == 36) {
            m_pDsp->SetHomeUsed();
        } else if (iCode == 12) {
            m_pDsp->SetClearUsed();
        } else if (iCode == 42) {
            m_pDsp->SetPrintUsed();
        }
    }
}

// Writes a whole single or base region: the record with its record-level keywords, then the
// fields. The base region also carries the panel's function keys, cursor location and help. DDS
// takes keywords before the first field as the record's, so they have to be complete before any
// field line.
int JnDDSRgnSngGnr::GenerateRegion(int fFolded)
{
    JnDDSRecFmt* pFormat = m_pRegion->pkGetRecFmt(1);
    RY_ASSERT(pFormat, return kDDSInternalError);
    WriteRecordHeader();
    JnGenDDSPnl* pPanel = m_pRegion->pkGetPanel();
    char sz[256] = "";
    if (pPanel->fIsWindow()) m_pGen->WriteKeywordLine("WINDOW( %s )\n", pPanel->pszGetName(10, sz));
    WriteDisplayMode(pFormat);
    m_pGen->WriteKeywordLine("OVERLAY\n", "");
    m_pGen->WriteKeywordLine("KEEP", "");
    if (m_pRegion->fIsBase()) {
        WriteFunctionKeys();
        // The first three names receive the cursor's location through RTNCSRLOC, the last two set
        // it through CSRLOC. The loop further down defines all five as hidden fields, so its
        // lengths and types depend on this order.
        char a[5][256];
        for (int i = 0; i < 5; ++i) pPanel->pszGetName(i, a[i]);
        m_pGen->WriteKeywordLine("RTNCSRLOC( %s )\n", (std::string("&") + a[0] + " &" + a[1] + " &" + a[2]).c_str());
        m_pGen->WriteKeywordLine("CSRLOC( %s )\n", (std::string(a[3]) + " " + a[4]).c_str());
        JnObj* pTopic = JnDDSPnlGenerator::pobjPanelTopic(pPanel);
        if (pTopic && m_pGen->fGenerateUsageTriples()) m_pGen->AddTopicUsed(pTopic);
        const std::string strModule = JnDDSPnlGenerator::HelpModule(pTopic, pPanel->pkGetFnc());
        char szFnc[256] = "";
        std::string strTitle = pPanel->pkGetFnc()->pszGetRealName(szFnc);
        // The help title takes what follows the last dot of the function's name: "Orders.Edit
        // Order" gives "Edit Order Help".
        const size_t iDot = strTitle.find_last_of('.');
        if (iDot != std::string::npos) strTitle = strTitle.substr(iDot + 1);
        strTitle += " Help";
        m_pGen->WriteKeywordLine("HLPCLR\n", "");
        m_pGen->WriteKeywordLine("HLPTITLE( %s )\n", JnDDSDevGenerator::QuoteDDSLiteral(strTitle.c_str()).c_str());
        const RyString& strGroup = m_pDsp->rkGetHelpGroup();
        if (!strGroup.IsEmpty()) {
            // fHelpWritten covers the elements written since BeginPanel cleared it. The fields of
            // this region are not among them yet, as WriteFields runs later.
            if (!strModule.empty() || m_pDsp->fHelpWritten()) m_pDsp->SetHelpIndexUsed();
            if (!strModule.empty()) m_pDsp->WriteHelpSpec(1, 1, 1, 1, strModule.c_str(), strGroup.c_str(), 0, 0, 0);
        }
        m_pGen->SetKeyPart(kDDSPartBaseHelp);
        // The whole screen gets the panel's own topic if there is a group and a module. Otherwise
        // it falls back on the default help group, with a module that depends on whether element
        // help has been written.
        if (!strGroup.IsEmpty() && !strModule.empty())
            m_pDsp->WriteHelpSpec(1, 1, 1, 1, strModule.c_str(), strGroup.c_str(), 0, 1, 1);
        else
            m_pDsp->WriteHelpSpec(1, 1, 1, 1, m_pDsp->fHelpWritten() ? "RYSYDFTPNL" : "RYSYDFTHLP", "RYSYDFTHLP", 0, 0,
                                  1);
        for (int i = 0; i < 5; ++i)
            m_pGen->WriteFieldLine(a[i],
                                   i < 2    ? 10
                                   : i == 2 ? 4
                                            : 3,
                                   i == 2 ? "S" : "", i < 2 ? -1 : 0, "H", 0, 0, 0, 1, 0, nullptr, nullptr, 0, 0);
    }
    WriteFields(fFolded);
    // Other regions report the rows they take to the panel. One without written items has iFirst 0
    // and reports none. GetExtent also makes the overlap check, so that is not run for the base
    // region here.
    if (!m_pRegion->fIsBase()) {
        int iFirst = 0, iLast = 0;
        GetExtent(iFirst, iLast, 0);
        if (iFirst > 0) pPanel->AddRowRange(m_pRegion, iFirst, iLast);
    }
    return 1;
}
