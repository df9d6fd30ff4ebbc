// The subfile region writer: the subfile record with its hidden flags and fields, then the
// control record with the column headings, the subfile keywords, folding, the page size fitted
// to the display and the help areas repeated for each record of the page.
#include "program/gen/rpggen/pddsgen/jnddspnlgen.h"
#include "program/gen/rpggen/pddsgen/jnddsrgngen.h"
#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jnrpgddsfld.h"

#include "panel/data/jnpnlelem.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydbcs.h"
#include "resources/ids/ddsgen.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
constexpr char kSource[] = "Src\\Gen\\Pddsgen\\Rgndds";
constexpr int kTypeRegion = 3;
constexpr int kTypeHeading = 48;

// Left-justified in three places with at least one digit, so 17 gives "17 " and the caller's
// "SFLPAG( %s)" becomes "SFLPAG( 17 )".
std::string Number(int i)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%-3.1d", i);
    return sz;
}
} // namespace

JnDDSRgnGrdGnr::~JnDDSRgnGrdGnr() { m_helpAreas.FlushData(); }

// Taken from format 1, the subfile record, and used as the name in the messages. The text is
// copied into the returned string, so it outlives the local buffer; without a record format it is
// empty.
std::string JnDDSRgnGrdGnr::RegionName()
{
    char sz[256] = "";
    JnDDSRecFmt* pFormat = m_pRegion->pkGetRecFmt(1);
    return pFormat ? pFormat->pszGetRegionName(sz) : "";
}

// Writes the fold keywords into the control record, or nothing when the grid is not folded, sits
// in a window, lacks a primary 132 display though the panel is wide, or has no usable key. The
// refusals are only reported; GenerateRegion carries on with the rest of the record.
void JnDDSRgnGrdGnr::WriteFolding()
{
    JnGenDDSPnl* pPanel = m_pRegion->pkGetPanel();
    JnPnlElem* pElem = m_pRegion->pkGetElem()->pGetElement();
    if (lDDSProp(pElem, kPropFolded) != 1) return;
    const std::string strName = RegionName();
    if (pPanel->fIsWindow()) {
        m_pGen->ReportError(kMsgDdsFoldedGridInWindow, strName.c_str());
        return;
    }
    if (lDDSProp(pPanel->pkGetRootElem(), kPropWideScreen) != 0 && !m_pGen->fIsPrimary132()) {
        m_pGen->ReportError(kMsgDdsFoldedGrid132, strName.c_str());
        return;
    }
    const int iCode = static_cast<int>(lDDSProp(pElem, kPropFoldKey, -1));
    const char* pszKey = JnDDSPnlGenerator::pszGetKeyKeyword(iCode);
    if (!pszKey) {
        m_pGen->ReportWarning(kMsgDdsGridNoFoldKey, strName.c_str());
        return;
    }
    // The fold indicator is the control format's, made here when the program has not made it.
    const int iTruncate = m_pRegion->pkGetRecFmt(0)->iGetIndicator(m_pRegion->pkGetElem(), kIndTruncate, 1);
    RY_ASSERT(iTruncate, return);
    // One indicator conditions both keywords in opposite senses, off for SFLFOLD and on for
    // SFLDROP, so just one of them is in force at a time. Both name the same key, which then
    // toggles between the two views.
    m_pGen->WriteCondition(iTruncate, 0, 0, 1, 0, 1, nullptr);
    m_pGen->WriteKeyword("SFLFOLD( %-.4s )\n", pszKey, 0);
    m_pGen->WriteCondition(iTruncate, 1, 0, 1, 0, 1, nullptr);
    m_pGen->WriteKeyword("SFLDROP( %-.4s )\n", pszKey, 0);
    m_pDsp->MarkKeyUsed(iCode);
}

// Fits the page between the first record's row and the message lines. It reads m_fLastLocationUsed
// and m_fExtraRow, which CheckPosition sets, so it must run after the fields are written.
int JnDDSRgnGrdGnr::iPageSize(int fFolded, int& iAlternate)
{
    iAlternate = 0;
    JnGenDDSPnl* pPanel = m_pRegion->pkGetPanel();
    JnPnlElem* pElem = m_pRegion->pkGetElem()->pGetElement();
    const std::string strName = RegionName();
    JnPnlPoint record, first, own, other;
    m_pRegion->GetRecordSize(record);
    m_pRegion->GetPosition(first);
    pPanel->GetDisplaySize(own, 0);
    pPanel->GetDisplaySize(other, 1);
    // With this property SFLEND is written as *PLUS, which takes no line of its own, so the page
    // gains the row that *MORE would need.
    const int fPlus = lDDSProp(pElem, kPropNoHeadingLine) != 0;
    const int iMessageLines = std::max<int>(static_cast<int>(lDDSProp(pPanel->pkGetRootElem(), kPropMessageLines)), 0);
    const int iHeight = std::max<int>(static_cast<int>(record.y), 1);
    // A folded grid is counted by its folded state, two rows when the record folds and otherwise
    // one, instead of by the record's height.
    const int iRows = fFolded ? (m_fFolds ? 2 : 1) : iHeight;
    const int iFirst = static_cast<int>(first.y);
    // For 24 rows, a first record in row 6, one message line and *MORE: (0 + 24 - 6 - 1) / 1 = 17
    // records in rows 6 to 22, leaving row 23 for "More..." and row 24 for the message.
    const int iLargest = (fPlus + static_cast<int>(own.y) - iFirst - iMessageLines) / iRows;
    int iPage = static_cast<int>(lDDSProp(pElem, kPropRows));
    if (iPage < 1) {
        m_pGen->ReportWarning(kMsgDdsGridNoRecords, strName.c_str(), static_cast<long>(iLargest));
        iPage = iLargest;
    } else if (iPage > iLargest) {
        m_pGen->ReportWarning(kMsgDdsGridTooManyRecords, static_cast<long>(iPage), strName.c_str(),
                              static_cast<long>(iLargest));
        iPage = iLargest;
    }
    // True when the page ends exactly on the display's last row, for example 19 one-row records
    // from row 6 of 24. After the limit above this needs *PLUS and no message lines. If the record
    // also reaches the last column, one record is given up.
    if (iRows * iPage == static_cast<int>(own.y) - iFirst + 1 && m_fLastLocationUsed) {
        m_pGen->ReportWarning(kMsgDdsGridLastLocation, static_cast<long>(iPage), strName.c_str());
        --iPage;
    }
    // The other size counts as smaller when it is less in one direction and not greater in the
    // other, as 80 by 24 is against 132 by 27.
    const int fSmaller = (other.x < own.x && other.y <= own.y) || (other.y < own.y && other.x <= own.x);
    if (fSmaller) {
        // A record that runs past the narrower display's edge wraps there and takes one more row.
        // With 24 rows, first row 6, *MORE and one message line there are 17 rows, so 17 one-row
        // records, or 17 / 2 = 8 when they wrap.
        const int iAltRows = (fFolded ? 1 : iHeight) + (m_fExtraRow ? 1 : 0);
        const int iAlt =
            (static_cast<int>(other.y) - iFirst - (fPlus ? 0 : 1) - std::max(iMessageLines, 1) + 1) / iAltRows;
        const int fOnly132 = lDDSProp(pPanel->pkGetRootElem(), kPropWideScreen) != 0 && JnDDSPnlGenerator::f132Only();
        // A second page size is handed back only when it is smaller than the main one; otherwise
        // one SFLPAG serves both displays.
        if (iAlt < iPage && !fOnly132) iAlternate = iAlt;
    }
    return iPage;
}

// Writes the subfile record first and the control record after it, as DDS wants SFLCTL to follow
// its SFL record. Column headings met while the fields are written already go under the control
// record's key part, so where a line belongs is set by the key part and not by the order of calls.
int JnDDSRgnGrdGnr::GenerateRegion(int)
{
    JnDDSRecFmt* pSubfile = m_pRegion->pkGetRecFmt(1);
    JnDDSRecFmt* pControl = m_pRegion->pkGetRecFmt(0);
    RY_ASSERT(pSubfile && pControl && m_pRegion->pkGetElem(), return kDDSInternalError);
    JnGenDDSPnl* pPanel = m_pRegion->pkGetPanel();
    JnGenPnlElem* pView = m_pRegion->pkGetElem();
    JnPnlElem* pElem = pView->pGetElement();
    char sz[256] = "";

    // The subfile record.
    WriteRecordHeader();
    m_pGen->WriteKeywordLine("SFL\n", "");
    // The last argument 0 asks for an indicator without making one, so the keyword appears only if
    // the program already uses it.
    if (const int iNext = pSubfile->iGetIndicator(pView, kIndSflNxtChange, 0)) {
        m_pGen->WriteCondition(iNext, 1, 0, 1, 0, 1, nullptr);
        m_pGen->WriteKeyword("SFLNXTCHG\n", "", 0);
        if (fDDSOutputFieldSetting()) {
            const int iModified = pSubfile->iGetIndicator(pView, kIndModified, 0);
            RY_ASSERT(iModified, return kDDSInternalError);
            char szLine[256];
            // The indicator is written with two digits, so 5 becomes 05.
            std::snprintf(szLine, sizeof szLine, "SETOFF( %-2.2d %s )\n", iModified,
                          JnDDSDevGenerator::QuoteDDSLiteral(pszDDSPurposeName(kIndModified)).c_str());
            m_pGen->WriteKeywordLine("%s", szLine);
        }
    }
    m_pGen->SetKeyPart(kDDSPartFields);
    // One-character hidden fields; they have no place on the display, hence column and row 0.
    for (int i : {13, 14, 15})
        m_pGen->WriteFieldLine(m_pRegion->pszGetName(i, sz), 1, "", -1, "H", 0, 0, 0, 1, 0, nullptr, nullptr, 0, 0);
    // Set before WriteFields because CheckPosition reads it. A window never counts as folded, in
    // line with WriteFolding.
    m_fFolded = !pPanel->fIsWindow() && lDDSProp(pElem, kPropFolded) == 1;
    WriteFields(m_fFolded);
    JnPnlPoint record, first;
    m_pRegion->GetRecordSize(record);
    m_pRegion->GetPosition(first);
    const int iHeight = std::max<int>(static_cast<int>(record.y), 1);
    const int iTop = static_cast<int>(first.y);
    const int iBottom = iTop + iHeight - 1;
    m_pGen->SetKeyPart(kDDSPartFields);
    // A record covers only the rows its fields and constants stand in, so a blank in column 2
    // holds a row that would otherwise be lost. With the top in row 6, a height of 2 and items
    // only in row 7, row 6 gets the blank; the next test does the same for the bottom row.
    if (m_iFirstItemRow == 0 || m_iFirstItemRow > iTop)
        m_pGen->WriteFieldLine("", 0, "", -1, "", 2, iTop, 0, 0, 0, " ", nullptr, 0, 0);
    if (iBottom > iTop && m_iLastItemRow < iBottom)
        m_pGen->WriteFieldLine("", 0, "", -1, "", 2, iBottom, 0, 0, 0, " ", nullptr, 0, 0);
    // Without headings the control record gets a blank in the row above the first record. The
    // first row is lowered by one further down to count it.
    if (!m_fHasColumnHeadings && iTop > 1) {
        m_pGen->SetKeyPart(kDDSPartControlFields);
        m_pGen->WriteFieldLine("", 0, "", -1, "", 2, iTop - 1, 0, 0, 0, " ", nullptr, 0, 0);
    }
    int iFirst = 0, iLast = 0;
    GetExtent(iFirst, iLast, 1);
    if (!m_fHasColumnHeadings && iFirst > 0) --iFirst;

    // The control record.
    m_pGen->SetKeyPart(kDDSPartControl);
    m_pGen->WriteEmptyComment();
    m_pGen->WriteRuleLine();
    m_pGen->WriteEmptyComment();
    m_pGen->WriteRecordLine(pControl->pszGetName(sz));
    // The buffer sz is filled anew by each name call, so a name must be written out before the
    // next one is fetched.
    m_pGen->WriteKeywordLine("SFLCTL( %-.10s )\n", pSubfile->pszGetName(sz));
    if (pPanel->fIsWindow()) m_pGen->WriteKeywordLine("WINDOW( %-.10s )\n", pPanel->pszGetName(10, sz));
    WriteDisplayMode(pControl);
    m_pGen->WriteKeywordLine("OVERLAY\n", "");
    const int iClear = pControl->iGetIndicator(pView, kIndSubfileClear, 0);
    const int iShows = pControl->iGetIndicator(pView, kIndDisplaysRcds, 0);
    // The arguments pair an indicator with its wanted state, 0 standing for no indicator. With
    // clear on, only SFLCLR acts. With it off the control record is shown, and the records too if
    // the display indicator is on, which keeps an empty subfile from being displayed.
    m_pGen->WriteCondition(iClear, 1, 0, 1, 0, 1, nullptr);
    m_pGen->WriteKeyword("SFLCLR\n", "", 0);
    m_pGen->WriteCondition(iClear, 0, iShows, 1, 0, 1, nullptr);
    m_pGen->WriteKeyword("SFLDSP\n", "", 0);
    m_pGen->WriteCondition(iClear, 0, 0, 1, 0, 1, nullptr);
    m_pGen->WriteKeyword("SFLDSPCTL\n", "", 0);
    if (const int iDelete = pControl->iGetIndicator(pView, kIndSubfileDelete, 0)) {
        m_pGen->WriteCondition(iDelete, 1, 0, 1, 0, 1, nullptr);
        m_pGen->WriteKeyword("SFLDLT\n", "", 0);
    }
    WriteFolding();
    m_pGen->WriteCondition(pControl->iGetIndicator(pView, kIndSubfileEnd, 0), 1, iClear, 0, iShows, 1, nullptr);
    // The choice must match iPageSize, which reads the same property to decide whether a row is
    // kept for the "More..." line.
    m_pGen->WriteKeyword(lDDSProp(pElem, kPropNoHeadingLine) ? "SFLEND( *PLUS )\n" : "SFLEND( *MORE )\n", "", 0);
    int iAlternate = 0;
    const int iPage = iPageSize(m_fFolded, iAlternate);
    // Two sizes need a pair of keywords each: *DS3 is the 24 by 80 display and takes the smaller
    // page, *DS4 is 27 by 132. The subfile size is one above the page, 18 for a page of 17, which
    // lets the system extend the subfile as records are added.
    if (iAlternate > 0) {
        const struct {
            const char* pszSize;
            const char* pszFormat;
            int i;
        } sizes[] = {{"*DS3", "SFLPAG( %s)\n", iAlternate},
                     {"*DS3", "SFLSIZ( %s)\n", iAlternate + 1},
                     {"*DS4", "SFLPAG( %s)\n", iPage},
                     {"*DS4", "SFLSIZ( %s)\n", iPage + 1}};
        for (const auto& s : sizes) {
            m_pGen->WriteSizeCondition(s.pszSize);
            m_pGen->WriteKeyword(s.pszFormat, Number(s.i).c_str(), 0);
        }
    } else {
        m_pGen->WriteKeywordLine("SFLPAG( %s)\n", Number(iPage).c_str());
        m_pGen->WriteKeywordLine("SFLSIZ( %s)\n", Number(iPage + 1).c_str());
    }
    // Both keywords refer to hidden fields of this same record, defined below under the same name
    // numbers 6 and 20 with the length and type the keywords require.
    m_pGen->WriteKeywordLine("SFLCSRRRN( &%-.10s )\n", m_pRegion->pszGetName(6, sz));
    m_pGen->WriteKeywordLine("SFLMODE( &%-.10s )\n", m_pRegion->pszGetName(20, sz));
    m_pGen->WriteFieldLine(m_pRegion->pszGetName(7, sz), 4, "S", 0, "H", 0, 0, 0, 1, 0, nullptr, nullptr, 0, 0);
    // A field keyword belongs to the field line before it, so this must stay directly after field
    // 7.
    m_pGen->WriteKeyword("SFLRCDNBR\n", "", 0);
    m_pGen->WriteFieldLine(m_pRegion->pszGetName(6, sz), 5, "S", 0, "H", 0, 0, 0, 1, 0, nullptr, nullptr, 0, 0);
    m_pGen->WriteFieldLine(m_pRegion->pszGetName(20, sz), 1, "A", -1, "H", 0, 0, 0, 1, 0, nullptr, nullptr, 0, 0);

    // The help areas of the first record, again for each further record of the page.
    const int iPageEnd = iTop + iPage * iHeight - 1;
    // The base version is called by name because the override would add to m_helpAreas while it is
    // being walked.
    for (HelpArea* p : m_helpAreas)
        for (int iRow = p->iRow + iHeight; iRow <= iPageEnd; iRow += iHeight)
            JnDDSRgnDspGnr::WriteElementHelp(p->pElem, p->pField, p->iCol, iRow, p->iWidth, p->iHeight, 1);

    m_pDsp->SetSubfileUsed();
    // The range runs to the end of the page, since GetExtent has seen only the first record's
    // rows.
    if (iFirst > 0) pPanel->AddRowRange(m_pRegion, iFirst, iPageEnd);
    return 1;
}

// Column headings belong to the control record, so the key is switched to that part for them and
// then put back whole for the subfile fields that follow. CheckPosition tells the two apart by
// this key.
void JnDDSRgnGrdGnr::WriteText(JnDDSText* pText, int fFolded, int iLine)
{
    if (pText->iGetKind() != kTextHeading) {
        JnDDSRgnDspGnr::WriteText(pText, fFolded, iLine);
        return;
    }
    const uint32_t uKey = m_pGen->uGetKey();
    m_pGen->SetKeyPart(kDDSPartControlFields);
    JnDDSRgnDspGnr::WriteText(pText, 0, iLine);
    m_pGen->SetKey(uKey);
    m_fHasColumnHeadings = 1;
}

// Besides the base check, this gathers what GenerateRegion and iPageSize need later: the rows
// used, whether the last location is taken and whether a record wraps on the other display.
// Headings that would cross the narrower display's edge are cut.
int JnDDSRgnGrdGnr::CheckPosition(int eType, const char* pszName, int& iCol, int& iRow, int iLength, int fFolded)
{
    JnGenDDSPnl* pPanel = m_pRegion->pkGetPanel();
    JnPnlPoint own, other, record, first;
    pPanel->GetDisplaySize(own, 0);
    pPanel->GetDisplaySize(other, 1);
    m_pRegion->GetRecordSize(record);
    m_pRegion->GetPosition(first);
    const int iTop = static_cast<int>(first.y);
    const int iLastRow = iTop + std::max<int>(static_cast<int>(record.y), 1) - 1;
    const int fWide = !pPanel->fIsWindow() && lDDSProp(pPanel->pkGetRootElem(), kPropWideScreen) == 1;
    // The low byte of the key is the part being written, so headings and other control fields stay
    // out of the record's row count.
    if ((m_pGen->uGetKey() & 0xFF) == kDDSPartFields) {
        if (m_iFirstItemRow == 0 || iRow < m_iFirstItemRow) m_iFirstItemRow = iRow;
        m_iLastItemRow = std::max(m_iLastItemRow, iRow);
        if (iRow == iLastRow && iCol + iLength - 1 >= own.x) SetLastLocationUsed(1);
        // Starts within the other display's width but ends beyond it: column 75 with length 10
        // ends in 84, past 80.
        const int fCrosses = iCol <= other.x && iCol + iLength - 1 > other.x;
        if (fWide && fCrosses && (iRow == iLastRow || (m_fFolded && iRow == iTop))) SetExtraRow(1);
    } else if (eType == kTypeHeading && fWide && !JnDDSPnlGenerator::f132Only() && iRow == iTop - 1 &&
               iCol <= other.x && iCol + iLength - 1 > other.x) {
        // Columns left up to the edge: from column 75 of 80, 80 - 75 + 1 = 6 characters remain.
        int iNew = std::max(static_cast<int>(other.x) - iCol + 1, 0);
        std::string strText = pszName ? pszName : "";
        int fDouble = 0;
        for (char c : strText) fDouble = fDouble || RyIsLeadByte(c);
        if (fDouble) {
            // Double-byte text needs shift-out and shift-in characters, which take two of the
            // columns.
            iNew = std::max(iNew - 2, 0);
            int iAt = 0;
            // Steps by whole characters so that none is split. With room for 4, one single-byte
            // and then double-byte characters reach 1 and 3; the next would end at 5, so the cut
            // is at 3.
            while (iAt < iNew) {
                const int iStep = RyIsLeadByte(strText[static_cast<size_t>(iAt)]) ? 2 : 1;
                if (iAt + iStep > iNew) break;
                iAt += iStep;
            }
            iNew = iAt;
        }
        m_pGen->ReportWarning(kMsgDdsHeadingTruncated, strText.c_str(), iNew, RegionName().c_str());
        // The length is passed by value, so the shorter one reaches only the base check;
        // m_iTextCut carries it out to the writer of the text.
        iLength = iNew;
        m_iTextCut = iNew;
    }
    return JnDDSRgnDspGnr::CheckPosition(eType, pszName, iCol, iRow, iLength, fFolded);
}

// Starts at the element itself and climbs, so its own setting counts as well as its parents'. The
// climb stops before the region is tested, so an invisible region hides nothing here. An element
// without the property counts as visible.
int JnDDSRgnGrdGnr::fHiddenByParent(JnGenPnlElem* pElem)
{
    for (JnPnlElem* p = pElem ? pElem->pGetElement() : nullptr; p; p = p->pkGetParent()) {
        if (p->eGetType() == kTypeRegion) break;
        if (fDDSHasProp(p, kPropVisible) && lDDSProp(p, kPropVisible, 1) == 0) return 1;
    }
    return 0;
}

void JnDDSRgnGrdGnr::WriteElementHelp(JnGenPnlElem* pElem, JnRPGDDSFld* pField, int iCol, int iRow, int iWidth,
                                      int iHeight, int fExclude)
{
    JnDDSRgnDspGnr::WriteElementHelp(pElem, pField, iCol, iRow, iWidth, iHeight, fExclude);
    // Headings stand once in the control record, so their help is not repeated. Other areas are
    // kept with their first-record position for GenerateRegion to move down by the record height.
    if (pElem && pElem->eGetType() == kTypeHeading) return;
    auto* p = new HelpArea;
    p->pElem = pElem;
    p->pField = pField;
    p->iCol = iCol;
    p->iRow = iRow;
    p->iWidth = iWidth;
    p->iHeight = iHeight;
    m_helpAreas.AddToTail(p);
}

// Adds the check that the subfile and its control record share no row. It compares the first item
// that is not a heading with the last heading listed before it.
void JnDDSRgnGrdGnr::GetExtent(int& iFirst, int& iLast, int fNoWrap)
{
    JnDDSRgnDspGnr::GetExtent(iFirst, iLast, fNoWrap);
    JnDDSWrittenItem* pHeading = nullptr;
    JnDDSWrittenItem* pItem = nullptr;
    for (JnDDSWrittenItem* p : m_items) {
        if (p->eType == kTypeHeading) {
            pHeading = p;
            continue;
        }
        pItem = p;
        break;
    }
    if (!pItem) return;
    // An item in column 1 has its attribute byte at the end of the row above, so it needs that row
    // too: with the item in row 6, a heading in row 5 already collides. Without headings, column 1
    // collides with the control record's blank row. From column 2 on, only a heading in the same
    // row or lower does.
    const int fOverlaps = pItem->iCol == 1 && !m_fHasColumnHeadings
                              ? 1
                              : pHeading && pHeading->iRow >= (pItem->iCol == 1 ? pItem->iRow - 1 : pItem->iRow);
    if (fOverlaps) m_pGen->ReportError(kMsgDdsSubfileOverlapsControl, RegionName().c_str());
}

// Ties a field to the subfile's response indicators. The selector field, or one sharing its base,
// reports through the selected indicator alone; other fields report through the modified one.
void JnDDSRgnGrdGnr::WriteRowIndicators(JnRPGDDSFld* pField, int fNotShown)
{
    JnGenPnlElem* pFieldElem = pField->pGetGenPnlElem();
    if (fDDSOutputFieldSetting() && pFieldElem && pFieldElem->lGetEnumProp(kPropUsage) == 1) return;
    JnDDSRecFmt* pSubfile = m_pRegion->pkGetRecFmt(1);
    JnGenPnlElem* pView = m_pRegion->pkGetElem();
    char szLine[256];
    auto Change = [&](int iPurpose) {
        const int iInd = pSubfile->iGetIndicator(pView, iPurpose, 0);
        if (!iInd) return;
        std::snprintf(szLine, sizeof szLine, "CHANGE( %-2.2d %s )\n", iInd,
                      JnDDSDevGenerator::QuoteDDSLiteral(pszDDSPurposeName(iPurpose)).c_str());
        m_pGen->WriteKeywordLine("%s", szLine, fNotShown);
    };
    JnRPGDDSFld* pSelector = m_pRegion->pGetSelectorField();
    if (pSelector && (pSelector == pField || pSelector->pkGetBase() == pField->pkGetBase())) {
        Change(kIndSelected);
        return;
    }
    Change(kIndModified);
    // While this indicator is on, the modified data tag makes the field come back as changed even
    // if the user typed nothing.
    if (const int iSet = pSubfile->iGetIndicator(pView, kIndSetModified, 0)) {
        m_pGen->WriteCondition(iSet, 1, 0, 1, 0, 1, fNotShown ? "*" : nullptr);
        m_pGen->WriteKeyword("DSPATR( MDT )\n", "", fNotShown);
    }
}
