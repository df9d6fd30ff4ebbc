// The screen loop of an RPG or RPG IV function with a 5250 panel: its Events Handler becomes an
// endless loop that writes the panel's record formats, reads the input back, keeps the
// cursor's position, asks the host for the key pressed (the event-information subroutine) and
// runs the event blocks; the exit statement jumps out of the loop. Both dialects share these
// bodies: the RPG IV line writers lay the lines out.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/rpgframeutil.h"
#include "program/gen/rpggen/rpgscreennames.h"

#include "actiondiagram/block/jnadblock.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"
#include "resources/ids/rpgscreen.h"
#include "tables/rypnpids.h"

#include <cstdio>

namespace {
constexpr int kInternalFailure = 10265;
constexpr int kNameKindPromptFlag = 11;
constexpr int kNameKindSubroutine = 4;
constexpr int kNameKindEndTag = 5;
constexpr int kNameKindExitTag = 39;
// The fixed names of the loop.
constexpr char kWideScreen[] = "YY132C";
constexpr char kKeyByte[] = "YYDFKY";
constexpr char kRecordOnTop[] = "YYDSFR";
constexpr char kCursorLocation[] = "YYDRCL";
constexpr char kWindowCursorLocation[] = "YYDWRC";
constexpr char kKeyName[] = "ZZFKEY";
constexpr char kCursorWork[] = "ZZPOS";
constexpr char kClearFormat[] = "ZZCLFM";
constexpr char kMessageControl[] = "MSGCTL";
constexpr char kMessageControl132[] = "MSGCTL32";
constexpr char kEventProgram[] = "'YRYEVT'";
constexpr char kInd95[] = "*IN95";
// Element properties: visibility, rows that fold; the panel's display size and message lines.
// Indicators of the loop: 132 columns of a window, end of file, error of a host call.
constexpr int kInd132 = 90;
constexpr int kIndEndOfFile = 95;
constexpr int kIndHostError = 99;

const char* On() { return RyResText(kTxtRpgON); }

// The panel's own name, as its designer shows it.
const char* PanelName(JnGenDDSPnl* pFile)
{
    JnObj* pPanel = pFile->pobjGetRealObject();
    return pPanel && pPanel->pszGetName() ? pPanel->pszGetName() : "";
}
const char* Off() { return RyResText(kTxtRpgOFF); }
const char* Zeros() { return RyResText(kTxtRpgZEROS); }

std::string FormatName(JnDDSRecFmt* pFormat)
{
    char sz[256] = "";
    return pFormat->pszGetName(sz);
}

// The region's element is hidden in some control state: it is written only while shown.
int fHiddenInAState(JnDDSRegion* pRegion)
{
    JnGenPnlElem* pElem = pRegion->pkGetElem();
    return pElem && pElem->fTestPropAnyState(kPropVisible, 0);
}
} // namespace

std::string RegionGenName(JnDDSRegion* pRegion, int iKind)
{
    char sz[256] = "";
    return pRegion->pszGetName(iKind, sz);
}

std::string FileGenName(JnGenDDSPnl* pFile, int iKind)
{
    char sz[256] = "";
    return pFile->pszGetName(iKind, sz);
}

int JnRPGGeneratorBase::GenEventsHandler(JnADBlock* pBlock)
{
    const char* const kSource = m_rDialect.pszPanelSource;
    RY_ASSERT(pBlock, return kInternalFailure);
    GenStatementText(pBlock);
    GenNarrative(pBlock);
    JnGenRPGFnc* pFnc = pkGetCurFnc();
    RY_ASSERT(pFnc, return kInternalFailure);
    char szFnc[256] = "";
    pFnc->pszGetRealName(szFnc);
    if (!fHasPanel()) {
        JnObj* pObj = pkGenWarning(kMsgRpgEventsHandlerNoPanel, pszRPGSeverityWord(1), szFnc);
        fJnErrorLog(pObj, nullptr, kMsgRpgEventsHandlerNoPanel, pszRPGSeverityLetter(1), szFnc);
        return kMsgRpgEventsHandlerNoPanel;
    }
    char szExit[256] = "";
    pszMakeRPGName(szExit, kNameKindExitTag, pFnc->iGetNumber(), 0);
    // A second loop jumps out to the same tag, which the host refuses twice: the loop is still
    // written, and the run fails with the reason.
    if (pFnc->fHasEventHandler()) ReportError(kMsgRpgSecondEventsHandler, szFnc, szExit);
    pFnc->SetHasEventHandler(1);
    RPGCalc(*this, "", kTxtRpgOpDO, RyResText(kTxtRpgHIVAL), "");
    const int iDisplay = GenDisplayPanel();
    if (iDisplay != 1) return iDisplay;
    char szPrompt[256] = "";
    pszMakeRPGName(szPrompt, kNameKindPromptFlag, pFnc->iGetNumber(), pFnc->iNextField());
    pFnc->iNextEntry();
    GenNPTEventInfo(szPrompt);
    if (JnGenDDSPnl* pFile = pFnc->pkGetDevFile(); pFile && fLoopHasListPrompt(pFile)) {
        RPGCalc(*this, szPrompt, kTxtRpgOpIFEQ, On(), "");
        GenIterate();
        GenEndIfLine();
    }
    const int iResult = GenChildren(pBlock);
    GenEndWhile();
    RPGCalcOp(*this, szExit, kOpTAG, "", "");
    return iResult;
}

int JnRPGGeneratorBase::GenDisplayPanel()
{
    const char* const kSource = m_rDialect.pszPanelSource;
    JnGenRPGFnc* pFnc = pkGetCurFnc();
    RY_ASSERT(pFnc, return kInternalFailure);
    JnGenDDSPnl* pFile = pFnc->pkGetDevFile();
    RY_ASSERT(pFile, return kInternalFailure);
    JnPnlElem* pRoot = pFile->pkGetRootElem();
    const int fWindow = pFile->fIsWindow();
    const LONG lSize = lDDSProp(pRoot, kPropWideScreen);
    if (fWindow) {
        if (lSize != 1) {
            char szInd[32];
            std::snprintf(szInd, sizeof szInd, m_rDialect.pszIndicator, kInd132);
            RPGCalc(*this, kWideScreen, kTxtRpgOpIFEQ, On(), "");
            RPGCalc(*this, "", kTxtRpgOpMOVEL, On(), szInd);
            GenElseLine();
            RPGCalc(*this, "", kTxtRpgOpMOVEL, Off(), szInd);
            GenEndIfLine();
        }
        RPGCalc(*this, "", kTxtRpgOpWRITE, FileGenName(pFile, kDspWindowFormat).c_str(), "");
    } else {
        RPGCalc(*this, "", kTxtRpgOpWRITE, kClearFormat, "", 0, -1, 0, 0, 0, "Clear");
        if (lDDSProp(pRoot, kPropMessageLines) == 1)
            RPGCalc(*this, "", kTxtRpgOpWRITE, lSize == 1 ? kMessageControl132 : kMessageControl, "");
    }

    // The output pass: every region's formats, a hidden one only while it is shown.
    for (JnDDSRegion* pRegion : pFile->rkGetDDSRegions()) {
        JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(0);
        RY_ASSERT(pFormat, return kInternalFailure);
        WriteEmptyCommentLine();
        JnGenPnlElem* pElem = pRegion->pkGetElem();
        if (!pElem) {
            GenWriteFormat(pFormat);
            continue;
        }
        const int fGrid = pRegion->fIsSubfile();
        JnDDSRecFmt* pSubfile = fGrid ? pRegion->pkGetRecFmt(1) : nullptr;
        RY_ASSERT(!fGrid || pSubfile, return kInternalFailure);
        if (fGrid) GenSetIndicator(pFormat, pElem, 0, kIndDisplaysRcds);
        const int fHidden = fHiddenInAState(pRegion);
        if (fHidden) GenTestIndicator(pFormat, pElem, kIndVisible, 1);
        if (fGrid) {
            const std::string strRemove = RegionGenName(pRegion, kRgnRowsRemovedFlag);
            const std::string strCount = RegionGenName(pRegion, kRgnRecordCount);
            const std::string strShown = RegionGenName(pRegion, kRgnDisplayRecord);
            if (fHasRowRemovalSubroutines()) {
                RPGCalc(*this, strRemove.c_str(), kTxtRpgOpIFEQ, On(), "");
                PrintfComment("%s", "Grid row remove process");
                GenExecuteSubroutine(RegionGenName(pRegion, kRgnRemoveRowsSubr).c_str());
                GenEndIfLine();
            }
            RPGCalc(*this, strCount.c_str(), kTxtRpgOpIFGT, Zeros(), "");
            GenSetIndicator(pFormat, pElem, 1, kIndDisplaysRcds);
            RPGCalc(*this, strShown.c_str(), kTxtRpgOpIFLT, "1", "");
            RPGCalc(*this, "", kTxtRpgOpZADD, "1", strShown.c_str());
            GenElseLine();
            RPGCalc(*this, strShown.c_str(), kTxtRpgOpIFGT, strCount.c_str(), "");
            RPGCalc(*this, "", kTxtRpgOpZADD, strCount.c_str(), strShown.c_str());
            GenEndIfLine();
            GenEndIfLine();
            GenEndIfLine();
            if (pElem->fGetFlag(kPropFolded))
                GenSetIndicatorValue(pFormat, pElem, RegionGenName(pRegion, kRgnSubfileMode).c_str(), kIndTruncate);
        }
        GenWriteFormat(pFormat);
        if (fGrid) {
            RPGCalc(*this, "", kTxtRpgOpZADD, kRecordOnTop, RegionGenName(pRegion, kRgnRecordOnTop).c_str(), 5, 0);
            char szQuoted[32];
            std::snprintf(szQuoted, sizeof szQuoted, "'%-8.8s'", FormatName(pSubfile).c_str());
            RPGCalc(*this, FileGenName(pFile, kDspSetCursorFormat).c_str(), kTxtRpgOpIFEQ, szQuoted, "");
            GenLoopSubfilePosition(pRegion);
            GenEndIfLine();
        }
        if (fHidden) GenEndIfLine();
    }

    // The input pass: the formats with input fields, the first grid keeping the record shown
    // on top.
    int fFirstGrid = 1;
    for (JnDDSRegion* pRegion : pFile->rkGetDDSRegions()) {
        JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(0);
        RY_ASSERT(pFormat, return kInternalFailure);
        if (!pFormat->fHasInput()) continue;
        WriteEmptyCommentLine();
        JnGenPnlElem* pElem = pRegion->pkGetElem();
        if (!pElem) {
            char szRegion[256] = "";
            RPGCalc(*this, "", kTxtRpgOpREAD, FormatName(pFormat).c_str(), "", 0, -1, 0, 0, kIndEndOfFile,
                    pFormat->pszGetRegionName(szRegion));
            continue;
        }
        const int fHidden = fHiddenInAState(pRegion);
        if (fHidden) GenTestIndicator(pFormat, pElem, kIndVisible, 1);
        GenReadFormat(pFormat, kIndEndOfFile);
        if (pRegion->fIsSubfile()) {
            const std::string strTop = RegionGenName(pRegion, kRgnRecordOnTop);
            PrintfComment("%s", "Save subfile record-on-top information");
            RPGCalc(*this, kRecordOnTop, kTxtRpgOpIFNE, Zeros(), "");
            RPGCalc(*this, "", kTxtRpgOpZADD, fFirstGrid ? kRecordOnTop : "1", strTop.c_str());
            GenEndIfLine();
            RPGCalc(*this, "", kTxtRpgOpZADD, strTop.c_str(), RegionGenName(pRegion, kRgnDisplayRecord).c_str());
            fFirstGrid = 0;
        }
        if (fHidden) GenEndIfLine();
    }

    // A cursor request holds for one display; the cursor's place of the last input is kept.
    RPGCalc(*this, "", kTxtRpgOpMOVEL, RyResText(kTxtRpgBLANKS), FileGenName(pFile, kDspSetCursorFormat).c_str(), 8);
    RPGCalc(*this, "", kTxtRpgOpZADD, Zeros(), FileGenName(pFile, kDspSetCursorRow).c_str(), 0, -1, 0, 0, 0,
            "Set CSR Row");
    RPGCalc(*this, "", kTxtRpgOpZADD, Zeros(), FileGenName(pFile, kDspSetCursorColumn).c_str(), 0, -1, 0, 0, 0,
            "Set CSR Col");
    PrintfComment("%s", "Save cursor position");
    RPGCalc(*this, "", kTxtRpgOpZADD, fWindow ? kWindowCursorLocation : kCursorLocation, kCursorWork, 5, 0);
    RPGCalc(*this, kCursorWork, kTxtRpgOpDIV, "256", FileGenName(pFile, kDspCursorRow).c_str());
    RPGCalc(*this, "", kTxtRpgOpMVR, "", FileGenName(pFile, kDspCursorColumn).c_str());
    return 1;
}

int JnRPGGeneratorBase::GenNPTEventInfo(const char* pszPromptFlag)
{
    const char* const kSource = m_rDialect.pszPanelSource;
    JnGenRPGFnc* pFnc = pkGetCurFnc();
    RY_ASSERT(pFnc && pszPromptFlag, return kInternalFailure);
    JnGenDDSPnl* pFile = pFnc->pkGetDevFile();
    RY_ASSERT(pFile && pFile->pkGetRootElem(), return kInternalFailure);
    char szSubr[256] = "", szEnd[256] = "";
    const int iEntry = pFnc->iNextEntry();
    pszMakeRPGName(szSubr, kNameKindSubroutine, pFnc->iGetNumber(), iEntry);
    pszMakeRPGName(szEnd, kNameKindEndTag, pFnc->iGetNumber(), iEntry);
    GenExecuteSubroutine(szSubr);
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyCalculations, kRPGEventInfoSubroutine, kRPGPosBody);
    PrintfCommentBanner('*', "Get NPT Event Information - %s", PanelName(pFile));
    if (iGetColumn() != 0) Write("\n");
    RPGCalcOp(*this, szSubr, kOpBEGSR, "", "");
    WriteEmptyCommentLine();
    RPGCalc(*this, "", kTxtRpgOpCALL, kEventProgram, "", 0, -1, 0, 0, kIndHostError);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", kKeyByte);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", kKeyName, 6);
    WriteEmptyCommentLine();
    if (fLoopHasListPrompt(pFile)) {
        GenLoopListPrompt(pszPromptFlag);
        RPGCalc(*this, pszPromptFlag, kTxtRpgOpIFEQ, On(), "");
        RPGCalc(*this, "", kTxtRpgOpGOTO, szEnd, "");
        GenEndIfLine();
        WriteEmptyCommentLine();
    }
    const int iResult = GenPhysicalEventHandler();
    WriteEmptyCommentLine();
    RPGCalcOp(*this, szEnd, kOpTAG, "", "");
    RPGCalcOp(*this, "", kOpENDSR, "", "");
    return iResult;
}

int JnRPGGeneratorBase::GenExitStatement(JnADBlock*)
{
    const char* const kSource = m_rDialect.pszPanelSource;
    JnGenRPGFnc* pFnc = pkGetCurFnc();
    RY_ASSERT(pFnc, return kInternalFailure);
    // Without a panel there is no events loop, and so no tag to leave it by.
    if (!fHasPanel()) {
        char szFnc[256] = "";
        ReportError(kMsgRpgExitWithoutPanel, pFnc->pszGetRealName(szFnc));
        return kMsgRpgExitWithoutPanel;
    }
    return GenExitEvents(pFnc);
}

int JnRPGGeneratorBase::GenExitEvents(JnGenRPGFnc* pFnc)
{
    const char* const kSource = m_rDialect.pszPanelSource;
    RY_ASSERT(pFnc, return kInternalFailure);
    char sz[256] = "";
    if (pFnc->fInSubroutines()) {
        // Out of one of the function's own subroutines: the function's exit flag, then its end.
        RPGCalc(*this, "", kTxtRpgOpMOVEL, kExitFlagOn, pFnc->pszGetEFNZName(sz));
        RPGCalc(*this, "", kTxtRpgOpGOTO, pFnc->pszGetFNEZName(sz), "");
        return 1;
    }
    RPGCalc(*this, "", kTxtRpgOpGOTO, pszMakeRPGName(sz, kNameKindExitTag, pFnc->iGetNumber(), 0), "");
    return 1;
}
