// The printer file generator and its region writer: the report's records, the print items in
// row order and the line spacing around them.
#include "program/gen/rpggen/pddsgen/jnddsrptgen.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jnrpgddsfld.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpnlelem.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/ddsgen.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// Writes the printer file's source for reports: first the heading and overflow records of a panel,
// then one record per region. A region goes through a short-lived writer, which builds and sorts
// its print items on construction and then writes them in that order. Rows are not written as
// numbers but turned into relative line advances. CheckPosition notes the row an item wants in
// m_iNextRow, and the spacing step writes the distance from m_iCurrentRow and moves that up. The
// position check must therefore come before the spacing of the same item, and the items must come
// in rising row order.
constexpr char kSource[] = "Src\\Gen\\Pddsgen\\Rptdds";

constexpr int kTypeHeading = 48;
constexpr int kReportWidth = 255;

// A keyword's number in its three positions, left-justified.
std::string Number(int i)
{
    char sz[16];
    // The format pads to three characters on the right and gives at least one digit: 1 becomes "1
    // ", 12 becomes "12 " and 255 fills all three.
    std::snprintf(sz, sizeof sz, "%-3.1d", i);
    return sz;
}
} // namespace

int JnDDSRptGenerator::fIsOwnPanel(JnGenDDSPnl* pPanel)
{
    return pPanel && pPanel->pkGetVariable() && pPanel->pkGetVariable()->eClass() == VC_Report;
}

int JnDDSRptGenerator::PreparePanel(JnGenDDSPnl* pPanel)
{
    char sz[256] = "";
    WriteRecordLine(pPanel->pszGetName(16, sz));
    WriteKeywordLine("SKIPB( %s)\n", Number(1).c_str());
    const int iAfter = static_cast<int>(lDDSProp(pPanel->pkGetRootElem(), kPropTopMargin, 0));
    // The top margin needs something printed to carry its SPACEA, so a one-character blank
    // constant is written first. With a margin of 0 neither line appears.
    if (iAfter != 0) {
        WriteFieldLine("", 0, "", -1, "", 1, 0, 0, 0, 0, " ", nullptr, 0, 0);
        WriteKeywordLine("SPACEA( %s)\n", Number(iAfter).c_str());
    }
    const int iBody = pPanel->iGetPageBodyLength();
    // The overflow record skips to the body length, which works only if the margin ends above it.
    // Margin 6 and body 60 give SKIPB 60; margin 60 and body 60 report the error and leave the
    // record out, and the method still returns 1.
    if (iAfter < iBody) {
        WriteRecordLine(pPanel->pszGetName(17, sz));
        WriteKeywordLine("SKIPB( %s)\n", Number(iBody).c_str());
    } else {
        ReportError(kMsgDdsOverflowBeforeFirst);
    }
    return 1;
}

int JnDDSRptGenerator::GenerateRegion(JnDDSRegion* pRegion)
{
    JnDDSRgnPrtGnr writer(this, pRegion);
    return writer.GenerateRegion(0);
}

// ---- The region writer. ----

JnDDSRgnPrtGnr::JnDDSRgnPrtGnr(JnDDSRptGenerator* pGen, JnDDSRegion* pRegion) : JnDDSRgnGnr(pGen, pRegion), m_pRpt(pGen)
{
    JnDDSRecFmt* pFormat = pRegion ? pRegion->pkGetRecFmt(0) : nullptr;
    // When the region, its format or its element is missing, the constructor stops here with no
    // items and both rows at 0.
    RY_ASSERT(pFormat && pRegion->pkGetElem(), return);
    JnPnlPoint pt = pRegion->pkGetElem()->ptGetPosition();
    pRegion->AdjustPosition(pt, 0);
    // The start row is the adjusted position of the region's element. GenerateRegion adds the
    // element's height to it to find the bottom row.
    m_iStartRow = m_iCurrentRow = static_cast<int>(pt.y);
    for (JnRPGDDSFld* pField : pFormat->rkGetFields()) {
        auto* pItem = new JnDDSPrintItem;
        pItem->pField = pField;
        if (JnGenPnlElem* pData = pField->pGetDataGenPnlElem()) {
            const JnPnlPoint p = pData->ptGetPosition();
            // The row and column kept here are the element's own, without AdjustPosition; they
            // serve to order the items.
            pItem->iRow = static_cast<int>(p.y);
            pItem->iCol = static_cast<int>(p.x);
            pItem->fHasElem = 1;
        }
        m_printItems.AddToTail(pItem);
        for (JnDDSText* pText : *pField->plstTexts()) AddTextItems(pText, pField);
    }
    for (JnDDSText* pText : pFormat->rkGetTexts()) AddTextItems(pText, nullptr);
    std::vector<JnDDSPrintItem*> items(m_printItems.begin(), m_printItems.end());
    // Items with an element come first, by row and then by column; those without one go to the
    // end. Row 3 column 10, no element, row 2 column 40 becomes row 2, row 3, no element. The sort
    // is stable, so ties keep the order in which they were added.
    std::stable_sort(items.begin(), items.end(), [](JnDDSPrintItem* a, JnDDSPrintItem* b) {
        if (a->fHasElem != b->fHasElem) return a->fHasElem > b->fHasElem;
        return a->iRow != b->iRow ? a->iRow < b->iRow : a->iCol < b->iCol;
    });
    // The list is emptied and refilled with the same pointers, so the items themselves have to
    // outlive this call.
    m_printItems.FlushElems();
    for (JnDDSPrintItem* p : items) m_printItems.AddToTail(p);
}

JnDDSRgnPrtGnr::~JnDDSRgnPrtGnr() { m_printItems.FlushData(); }

void JnDDSRgnPrtGnr::AddTextItems(JnDDSText* pText, JnRPGDDSFld*)
{
    JnGenPnlElem* pElem = pText->pkGetElem();
    RyString strText;
    if (pElem) pElem->pszGetString(strText, kPropText);
    const int iLines = static_cast<int>(DDSTextLines(strText.c_str()).size());
    // Each line of a text is an item with its own row. A three-line text at row 5 takes rows 5, 6
    // and 7, so a field on row 6 can print between its lines.
    for (int i = 0; i < iLines; ++i) {
        auto* pItem = new JnDDSPrintItem;
        pItem->pText = pText;
        pItem->iLine = i;
        if (pElem) {
            const JnPnlPoint p = pElem->ptGetPosition();
            pItem->iRow = static_cast<int>(p.y) + i;
            pItem->iCol = static_cast<int>(p.x);
            pItem->fHasElem = 1;
        }
        m_printItems.AddToTail(pItem);
    }
}

int JnDDSRgnPrtGnr::GenerateRegion(int)
{
    RY_ASSERT(m_pRegion->pkGetRecFmt(0), return kDDSInternalError);
    WriteRecordHeader();
    WriteFields(0);
    // WriteFields has left the key part on the fields; it goes back to the record before the
    // closing SPACEA.
    m_pGen->SetKeyPart(kDDSPartRecord);
    const int iBottom = m_iStartRow + static_cast<int>(m_pRegion->pkGetElem()->dimGetSize().y);
    // Uses up the rows left below the last item so that the next record starts under the region.
    // With start row 10, height 4 and the last item on row 12, the bottom is 14 and SPACEA gets 2.
    if (m_iCurrentRow < iBottom) {
        m_pGen->WriteKeywordLine("SPACEA( %s)\n", Number(iBottom - m_iCurrentRow).c_str());
        m_iCurrentRow = iBottom;
    }
    return 1;
}

int JnDDSRgnPrtGnr::WriteFields(int)
{
    RY_ASSERT(m_pRegion->pkGetRecFmt(0), return kDDSInternalError);
    m_pGen->SetKeyPart(kDDSPartFields);
    for (JnDDSPrintItem* pItem : m_printItems) WritePrintItem(pItem);
    m_fPrinted = 1;
    return 1;
}

void JnDDSRgnPrtGnr::WritePrintItem(JnDDSPrintItem* pItem)
{
    if (pItem->pText) {
        WriteText(pItem->pText, 0, pItem->iLine);
        return;
    }
    JnGenPnlElem* pData = pItem->pField->pGetDataGenPnlElem();
    // A skipped field writes nothing and leaves m_iCurrentRow alone, so the next item's advance
    // also covers the skipped row.
    if (!pData || pData->fVisibleInAllStates(0)) return;
    WriteField(pItem->pField, 0);
}

int JnDDSRgnPrtGnr::CheckPosition(int, const char* pszName, int& iCol, int& iRow, int iLength, int)
{
    // The last column taken is iCol + iLength - 1: column 250 with length 6 ends at 255 and fits,
    // length 7 ends at 256 and is refused with a warning. A refusal leaves m_iNextRow and the
    // caller's row unchanged.
    if (iCol + iLength - 1 > kReportWidth) {
        m_pGen->ReportWarning(kMsgDdsReportPosition, pszName, iCol);
        return 1;
    }
    m_iNextRow = iRow;
    // The row goes back to the caller as 0 because the advance is expressed by SPACEB; m_iNextRow
    // holds the real one.
    iRow = 0;
    return 0;
}

void JnDDSRgnPrtGnr::WriteAttributesAndSpacing(JnGenPnlElem* pElem, int fHeading, int fNotShown)
{
    JnDDSRecFmt* pFormat = m_pRegion->pkGetRecFmt(0);
    const int iHighlight = pFormat->iGetIndicator(pElem, kIndHighlight, 0);
    const int iUnderline = pFormat->iGetIndicator(pElem, kIndUnderline, 0);
    if (!fNotShown && iHighlight) {
        m_pGen->WriteCondition(iHighlight, 1, 0, 1, 0, 1, nullptr);
        m_pGen->WriteKeyword("HIGHLIGHT\n", "", 0);
    }
    if (!fNotShown && iUnderline) {
        m_pGen->WriteCondition(iUnderline, 1, 0, 1, 0, 1, nullptr);
        m_pGen->WriteKeyword("UNDERLINE\n", "", 0);
    }
    JnPnlPoint pt = pElem->ptGetPosition();
    m_pRegion->AdjustPosition(pt, fHeading);
    // An item on the row already reached needs no advance. This also keeps the distance below
    // positive.
    if (m_iNextRow <= m_iCurrentRow) return;
    const std::string strSpace = Number(m_iNextRow - m_iCurrentRow);
    if (!fNotShown) m_pGen->WriteKeywordLine("SPACEB( %s)\n", strSpace.c_str());
    const int iVisible = pFormat->iGetIndicator(pElem, kIndVisible, 0);
    const int iHide = pFormat->iGetIndicator(pElem, kIndHideUnlessNewPage, 0);
    if (iVisible || iHide || fNotShown) {
        // A blank that prints exactly when the item does not, so the printer moves on anyway.
        const int iCol = static_cast<int>(pt.x);
        // The flag beside the indicator is 0 for iVisible and 1 for iHide, so the blank prints
        // with the first off or the second on. When both exist the two conditions are joined by
        // "O". An item that is not shown gets a blank without any indicator.
        if (fNotShown) {
            m_pGen->WriteConstantLine(iCol, nullptr, 0, 1, " ");
        } else if (iVisible && iHide) {
            m_pGen->WriteCondition(iHide, 1, 0, 1, 0, 1, nullptr);
            m_pGen->WriteConstantLine(iCol, "O", iVisible, 0, " ");
        } else if (iVisible) {
            m_pGen->WriteConstantLine(iCol, nullptr, iVisible, 0, " ");
        } else {
            m_pGen->WriteConstantLine(iCol, nullptr, iHide, 1, " ");
        }
        m_pGen->WriteKeywordLine("SPACEB( %s)\n", strSpace.c_str());
    }
    // SPACEB may have been written twice, for the item and for its blank, but only one of them
    // prints, so the row moves on once.
    m_iCurrentRow = m_iNextRow;
}

void JnDDSRgnPrtGnr::WriteFieldKeywords(JnGenPnlElem* pElem, JnRPGDDSFld*, int fNotShown)
{
    WriteAttributesAndSpacing(pElem, 0, fNotShown);
}

void JnDDSRgnPrtGnr::WriteTextAttributes(JnDDSText* pText, int fNotShown)
{
    if (pText->pkGetElem()) WriteAttributesAndSpacing(pText->pkGetElem(), pText->iGetKind() == kTextHeading, fNotShown);
}
