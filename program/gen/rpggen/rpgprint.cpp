// The report statements of an RPG function: open and close the printer file, print a region
// under the overflow test, print the header or footer regions, skip to the page header or to
// overflow, the if overflow and if new page tests; the moves of the program fields into a
// region's format and the print indicators of its fields. The page state lives in the
// report's line counter and its overflow, overflow-accepted and new page flags.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpnlelemgen.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"
#include "tables/rypnpids.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Generates the RPG statements of a report, whose page position is tracked at run time in a line
// counter and three flags. GenSkipToHeader starts a page: it clears the overflow state, sets the
// new page flag and zeroes the counter. GenPrintRegion then adds each region's lines and holds the
// region back once the overflow line would be passed, unless overflow has been accepted.
// GenIfOverflow and GenSkipToOverflow give that acceptance, so that regions can still be printed
// at the foot of the page. Print indicators go off when the report opens or a page starts, and on
// once their region has been written.
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_prt";
constexpr int kInternalFailure = 10265;
// Element properties the print code reads: the underline and highlight flags and the kind
// of a header or footer region.
// The name kinds of a report: line counter, header and overflow formats, overflow line,
// overflow, overflow-accepted and new page flags.
constexpr int kCounter = 15;
constexpr int kHeaderFormat = 16;
constexpr int kOverflowFormat = 17;
constexpr int kOverflowLine = 18;
constexpr int kOverflowFlag = 19;
constexpr int kAcceptedFlag = 20;
constexpr int kNewPageFlag = 21;

// The value of a flag of the kind, "*ON" or "*OFF".
const char* pszFlagValue(int iKind, int fOn)
{
    switch (iKind) {
    case kOverflowFlag: return RyResText(fOn ? kTxtRpgOverflowValueOn : kTxtRpgOverflowValueOff);
    case kAcceptedFlag: return RyResText(fOn ? kTxtRpgAcceptedValueOn : kTxtRpgAcceptedValueOff);
    // The new page values also serve as the fallback, so a further flag kind needs its own case
    // above.
    default: return RyResText(fOn ? kTxtRpgNewPageValueOn : kTxtRpgNewPageValueOff);
    }
}

// Copies the name out of the local buffer, so a caller can hold several names at once. iKind is
// one of the constants above.
std::string ReportName(JnGenDDSPnl* pReport, int iKind)
{
    char sz[256] = "";
    return pReport->pszGetName(iKind, sz);
}

// The visibility of the element is given by control states: its region is printed under the
// region's shown condition.
int fHasVisibilityState(JnGenPnlElem* pElem) { return pElem && !pElem->fVisibleInAllStates(1); }
} // namespace

// The top function's device file comes first if it is a report, otherwise the first report among
// the device files. A function whose own device file is no report can therefore still print. Null
// if there is none.
JnGenDDSPnl* JnRPGGeneratorBase::pkGetReportObject()
{
    if (m_pkTopFnc)
        if (JnGenDDSPnl* pFile = m_pkTopFnc->pkGetDevFile())
            if (pFile->pkGetVariable() && pFile->pkGetVariable()->eClass() == VC_Report) return pFile;
    for (JnGenObj* pEntry : m_DevFiles) {
        // The cast is unchecked: m_DevFiles must hold nothing but JnGenDDSPnl entries.
        auto* pFile = static_cast<JnGenDDSPnl*>(pEntry);
        if (pFile->pkGetVariable() && pFile->pkGetVariable()->eClass() == VC_Report) return pFile;
    }
    return nullptr;
}

// iKind must be a flag kind, because the value moved is chosen by pszFlagValue, which has no
// values for the other names.
void JnRPGGeneratorBase::ReportFlagMove(int iKind, int fOn, int iCommentId)
{
    JnGenDDSPnl* pReport = pkGetReportObject();
    RY_ASSERT(pReport, return);
    GenMoveLeft(pszFlagValue(iKind, fOn), ReportName(pReport, iKind).c_str(), 1, -1, RyResText(iCommentId), 1);
}

// Open and close both take the name from here, so they agree after shortening. With a limit of 10,
// for example, a name of 12 characters loses its last two.
std::string JnRPGGeneratorBase::ReportFileName(JnGenDDSPnl* pReport)
{
    char sz[256] = "";
    std::string str = pReport->pszGetImplName(sz);
    const size_t iLimit = m_rDialect.iFileNameLength;
    if (str.size() > iLimit) str.resize(iLimit);
    return str;
}

void JnRPGGeneratorBase::WarnPrintRegionMissing(RyVariable* pVar)
{
    // The text carries its own severity: the variable's name is its one argument.
    WarnRegionNotExists(pVar && pVar->pszName() ? pVar->pszName() : "");
}

std::string JnRPGGeneratorBase::RegionLineCount(JnDDSRegion* pRegion)
{
    char szNumber[256] = "";
    pRegion->pszGetNumber(szNumber);
    if (std::strcmp(szNumber, "?????") == 0) {
        char szName[256] = "";
        ReportError(kMsgRpgRegionNoLineCount, pRegion->pszGetName(szName));
    }
    return szNumber;
}

int JnRPGGeneratorBase::GenPrintRegion(JnADBlock* pStatement)
{
    JnADParameter* pFirst = pStatement ? pkGetInstructionToken(1, pStatement) : nullptr;
    RyVariable* pVar = pFirst && pFirst->fHasVariable() ? pFirst->pkGetVar() : nullptr;
    JnGenDDSPnl* pReport = pkGetReportObject();
    RY_ASSERT(pVar && m_pkCurFnc && pReport, return kInternalFailure);
    JnDDSRegion* pRegion = pReport->pkFindRegionOfVariable(pVar);
    // A variable without a region in the report only draws a warning; the statement then generates
    // nothing.
    if (!pRegion) {
        WarnPrintRegionMissing(pVar);
        return 1;
    }
    JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(0);
    JnGenPnlElem* pElem = pRegion->pkGetElem();
    RY_ASSERT(pFormat && pElem, return kInternalFailure);
    const int fConditioned = fHasVisibilityState(pElem);
    // Everything below lies inside the visibility test, so a region that is not shown neither
    // counts lines nor ends the new page state. The matching EndIf at the bottom depends on the
    // same variable.
    if (fConditioned) GenTestIndicator(pFormat, pElem, kIndVisible, 1);
    ReportFlagMove(kNewPageFlag, 0, kTxtRpgNewPageOff);
    const std::string strLines = RegionLineCount(pRegion);
    const std::string strCounter = ReportName(pReport, kCounter);
    GenAddFactors("", strLines.c_str(), strCounter.c_str());
    RPGCalc(*this, strCounter.c_str(), kTxtRpgOpIFGT, ReportName(pReport, kOverflowLine).c_str(), "");
    // This statement only turns overflow on. It stays on for later, smaller regions too, until
    // GenSkipToHeader turns it off.
    ReportFlagMove(kOverflowFlag, 1, kTxtRpgOverflowOn);
    RPGCalc(*this, "", kTxtRpgOpSUB, strLines.c_str(), strCounter.c_str());
    GenEndIfLine();
    // IFEQ and the OREQ after it form one condition: print when overflow is off or has been
    // accepted.
    RPGCalc(*this, ReportName(pReport, kOverflowFlag).c_str(), kTxtRpgOpIFEQ, pszFlagValue(kOverflowFlag, 0), "", 0, -1,
            0, 0, 0, RyResText(kTxtRpgOverflowOffTest));
    RPGCalc(*this, ReportName(pReport, kAcceptedFlag).c_str(), kTxtRpgOpOREQ, pszFlagValue(kAcceptedFlag, 1), "", 0, -1,
            0, 0, 0, RyResText(kTxtRpgAcceptedTest));
    GenRegionFieldMoves(pRegion);
    GenWriteFormat(pFormat);
    // Must follow the write, since the indicators have to keep their new page setting for the
    // region's first printing on the page. Inside the If, a region held back leaves them
    // unchanged.
    GenRegionPrintIndicators(pRegion, 1);
    GenEndIfLine();
    if (fConditioned) GenEndIfLine();
    return 1;
}

// Has no overflow test: these regions are written wherever the counter stands, and their lines are
// added afterwards. The new page flag is left alone, so printing them does not end the state that
// GenIfNewPage tests.
int JnRPGGeneratorBase::GenPrintRegionsOfKind(int iKind)
{
    JnGenDDSPnl* pReport = pkGetReportObject();
    RY_ASSERT(pReport, return kInternalFailure);
    const std::string strCounter = ReportName(pReport, kCounter);
    for (JnDDSRegion* pRegion : pReport->rkGetDDSRegions()) {
        JnGenPnlElem* pElem = pRegion->pkGetElem();
        // The -1 passed here equals neither of the kinds asked for, 0 and 1.
        if (!pElem || pElem->eGetType() != 3 || lDDSProp(pElem->pGetElement(), kPropBand, -1) != iKind) continue;
        JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(0);
        // A region without a format is skipped, and the remaining ones are still printed.
        RY_ASSERT(pFormat, continue);
        const int fConditioned = fHasVisibilityState(pElem);
        if (fConditioned) GenTestIndicator(pFormat, pElem, kIndVisible, 1);
        GenRegionFieldMoves(pRegion);
        GenWriteFormat(pFormat);
        // Within the visibility test, so a region that is not shown takes no lines.
        GenAddFactors("", RegionLineCount(pRegion).c_str(), strCounter.c_str());
        if (fConditioned) GenEndIfLine();
    }
    return 1;
}

// The statement block is not needed, as the regions are picked by kind alone.
int JnRPGGeneratorBase::GenPrintRegionsOfKind0(JnADBlock*) { return GenPrintRegionsOfKind(0); }

int JnRPGGeneratorBase::GenPrintRegionsOfKind1(JnADBlock*) { return GenPrintRegionsOfKind(1); }

// Indicators are reset before any region of the new page is written, so each field starts the page
// in the same state.
int JnRPGGeneratorBase::GenSkipToHeader(JnADBlock*)
{
    JnGenDDSPnl* pReport = pkGetReportObject();
    RY_ASSERT(pReport, return kInternalFailure);
    ReportFlagMove(kOverflowFlag, 0, kTxtRpgOverflowOff);
    ReportFlagMove(kAcceptedFlag, 0, kTxtRpgAcceptedOff);
    ReportFlagMove(kNewPageFlag, 1, kTxtRpgNewPageOn);
    GenResetPrintIndicators(0);
    GenWrite(ReportName(pReport, kHeaderFormat).c_str(), RyResText(kTxtRpgSkipToHeader));
    // Counting restarts at 0 after the header format is written; regions printed next add their
    // own lines.
    GenZeroAddNumber(0, ReportName(pReport, kCounter).c_str(), 0, -1, "");
    return 1;
}

// Brings about the overflow state on purpose, without waiting for a region that does not fit.
int JnRPGGeneratorBase::GenSkipToOverflow(JnADBlock*)
{
    JnGenDDSPnl* pReport = pkGetReportObject();
    RY_ASSERT(pReport, return kInternalFailure);
    ReportFlagMove(kOverflowFlag, 1, kTxtRpgOverflowOn);
    GenZeroAdd(ReportName(pReport, kOverflowLine).c_str(), ReportName(pReport, kCounter).c_str(), 0, -1, "");
    ReportFlagMove(kAcceptedFlag, 1, kTxtRpgAcceptedOn);
    ReportFlagMove(kNewPageFlag, 0, kTxtRpgNewPageOff);
    GenWrite(ReportName(pReport, kOverflowFormat).c_str(), RyResText(kTxtRpgSkipToOverflow));
    return 1;
}

// The block's statements run with overflow accepted; without that, GenPrintRegion would hold back
// the very regions meant for the overflow.
int JnRPGGeneratorBase::GenIfOverflow(JnADBlock* pStatement)
{
    JnGenDDSPnl* pReport = pkGetReportObject();
    RY_ASSERT(pStatement && pReport, return kInternalFailure);
    RPGCalc(*this, ReportName(pReport, kOverflowFlag).c_str(), kTxtRpgOpIFEQ, pszFlagValue(kOverflowFlag, 1), "", 0, -1,
            0, 0, 0, RyResText(kTxtRpgOverflowOnTest));
    ReportFlagMove(kAcceptedFlag, 1, kTxtRpgAcceptedOn);
    GenChildren(pStatement);
    // Acceptance ends with the block, while overflow is not cleared here. Regions printed after it
    // are held back again unless a page was started in between.
    ReportFlagMove(kAcceptedFlag, 0, kTxtRpgAcceptedOff);
    GenEndIfLine();
    return 1;
}

// The flag is set by GenSkipToHeader and cleared by GenPrintRegion or GenSkipToOverflow.
// GenPrintRegion clears it even for a region that then does not fit, so the test has to come
// before the first such print.
int JnRPGGeneratorBase::GenIfNewPage(JnADBlock* pStatement)
{
    JnGenDDSPnl* pReport = pkGetReportObject();
    RY_ASSERT(pStatement && pReport, return kInternalFailure);
    RPGCalc(*this, ReportName(pReport, kNewPageFlag).c_str(), kTxtRpgOpIFEQ, pszFlagValue(kNewPageFlag, 1), "", 0, -1,
            0, 0, 0, RyResText(kTxtRpgNewPageOnTest));
    GenChildren(pStatement);
    GenEndIfLine();
    return 1;
}

// The open comes first, then the starting state, then the indicators, which are put off just as
// for a new page.
int JnRPGGeneratorBase::GenOpenReport(JnADBlock*)
{
    JnGenDDSPnl* pReport = pkGetReportObject();
    RY_ASSERT(pReport, return kInternalFailure);
    GenViewIOCalc("", kTxtRpgOpOPEN, ReportFileName(pReport).c_str(), 0, 0, 0, 0);
    GenReportDefaultState();
    WriteEmptyCommentLine();
    GenResetPrintIndicators(0);
    WriteEmptyCommentLine();
    return 1;
}

int JnRPGGeneratorBase::GenCloseReport(JnADBlock*)
{
    JnGenDDSPnl* pReport = pkGetReportObject();
    RY_ASSERT(pReport, return kInternalFailure);
    GenViewIOCalc("", kTxtRpgOpCLOSE, ReportFileName(pReport).c_str(), 0, 0, 0, 0);
    return 1;
}

// The visible and overflow tests belong to the callers, which place these moves directly before
// the write of the same format.
int JnRPGGeneratorBase::GenRegionFieldMoves(JnDDSRegion* pRegion)
{
    JnDDSRecFmt* pFormat = pRegion ? pRegion->pkGetRecFmt(0) : nullptr;
    RY_ASSERT(pFormat, return kInternalFailure);
    for (JnRPGDDSFld* pField : pFormat->rkGetFields()) {
        RyVariable* pVar = pField->pkGetVariable();
        JnObj* pModel = pField->pobjGetRealObject();
        char szModel[JnObj::kNameBufLen] = "";
        // The comment is written for each field, including those that get no move below. The
        // resource text is the format and takes two strings, hence the empty ones for a missing
        // variable or object.
        PrintfComment(RyResText(kTxtRpgVariableField), pVar && pVar->pszName() ? pVar->pszName() : "",
                      pModel ? pModel->pszName(szModel, 0, nullptr) : "");
        JnGenPnlElem* pElem = pField->pGetGenPnlElem();
        // A field without a data element has no value to print.
        if (!pElem || !pElem->pGetDataElement()) continue;
        JnGenRPGFld* pProgram = pField->pkGetBase();
        RY_ASSERT(pProgram, continue);
        // The target comes first: the format's field receives the program field's value.
        GenAssignField(pField, pProgram, 1, 0);
    }
    return 1;
}

// Works on the current function's own device file, not on the one found by pkGetReportObject. If
// that file is no report, nothing is generated and the result is still 1.
int JnRPGGeneratorBase::GenResetPrintIndicators(int fOn)
{
    JnGenDDSPnl* pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
    RY_ASSERT(pFile, return kInternalFailure);
    if (!pFile->pkGetVariable() || pFile->pkGetVariable()->eClass() != VC_Report) return 1;
    for (JnDDSRegion* pRegion : pFile->rkGetDDSRegions()) GenRegionPrintIndicators(pRegion, fOn);
    return 1;
}

// Covers three groups of items: the fields' data elements, the texts attached to fields, and the
// texts standing directly in the format. A region that is not a report's is passed over with 1.
int JnRPGGeneratorBase::GenRegionPrintIndicators(JnDDSRegion* pRegion, int fOn)
{
    RY_ASSERT(pRegion, return kInternalFailure);
    if (!pRegion->fIsReportVariable()) return 1;
    JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(0);
    RY_ASSERT(pFormat, return kInternalFailure);
    JnGenDDSPnl* pPanel = pRegion->pkGetPanel();
    RY_ASSERT(pPanel, return kInternalFailure);
    for (JnRPGDDSFld* pField : pFormat->rkGetFields()) {
        JnGenPnlElem* pElem = pField->pGetGenPnlElem();
        JnPnlElem* pData = pElem ? pElem->pGetDataElement() : nullptr;
        // The data element is turned into the panel's generated element for it, since the
        // indicator is looked up by that one; fields without one are skipped.
        if (JnGenPnlElem* pDataView = pData ? pPanel->pkGetGenPnlElem(pData) : nullptr)
            GenFieldPrintIndicator(pFormat, pDataView, fOn);
    }
    for (JnRPGDDSFld* pField : pFormat->rkGetFields())
        for (JnDDSText* pText : *pField->plstTexts())
            if (pText->pkGetElem()) GenFieldPrintIndicator(pFormat, pText->pkGetElem(), fOn);
    for (JnDDSText* pText : pFormat->rkGetTexts())
        if (pText->pkGetElem()) GenFieldPrintIndicator(pFormat, pText->pkGetElem(), fOn);
    return 1;
}

// Items without a hide-unless-new-page indicator generate nothing, so callers can pass each item
// without checking first.
void JnRPGGeneratorBase::GenFieldPrintIndicator(JnDDSRecFmt* pFormat, JnGenPnlElem* pItem, int fOn)
{
    RY_ASSERT(pFormat, return);
    if (pFormat->iGetIndicator(pItem, kIndHideUnlessNewPage, 0))
        GenSetIndicator(pFormat, pItem, fOn, kIndHideUnlessNewPage);
}

// Indicators are only turned on here, for a property value of exactly 1; other values generate
// nothing.
void JnRPGGeneratorBase::GenElementIndicators(JnGenPnlElem* pElem, JnDDSRecFmt* pFormat)
{
    RY_ASSERT(pElem && pFormat, return);
    JnPnlElem* pPanelElem = pElem->pGetElement();
    if (lDDSProp(pPanelElem, kPropUnderline) == 1) GenSetIndicator(pFormat, pElem, 1, kIndUnderline);
    if (lDDSProp(pPanelElem, kPropBold) == 1) GenSetIndicator(pFormat, pElem, 1, kIndHighlight);
}

// A function without a report is normal here and returns quietly. The check looks at pFnc but the
// reset goes through m_pkCurFnc, so pFnc is expected to be the current function.
void JnRPGGeneratorBase::GenPrintInit(JnGenRPGFnc* pFnc)
{
    JnGenDDSPnl* pFile = pFnc ? pFnc->pkGetDevFile() : nullptr;
    if (!pFile || !pFile->pkGetVariable() || pFile->pkGetVariable()->eClass() != VC_Report) return;
    GenResetPrintIndicators(0);
}
