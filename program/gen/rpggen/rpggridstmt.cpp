// The panel and grid statements of an RPG function: the grid statements that hand their
// variable to a body, the bodies that clear, reset, end and append the rows of a subfile and
// set a row's state, the row steps they share, the save of the grid event flags around nested
// displays, the tests of a field's display attribute (input capable, displayed) and the call
// of the panel's help. Both dialects share them; the RPG IV line writers lay the lines out.
#include "program/gen/rpggen/jnrpggenbase.h"
#include "program/gen/rpggen/rpgscreennames.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/rpgframeutil.h"
#include "program/gen/base/jngentpc.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpnlelem.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"
#include "tables/rypnpids.h"

#include <cstdio>
#include <string>

namespace {
// Writes RPG calculation lines for grid, input-test and help statements. A handler takes the
// variable from the block's first parameter; the body looks up its region with pkFindRegion and
// writes through RPGCalc, GenSetIndicator and the format writers. The generated program keeps a
// grid's state (row count, current row, cleared, modified) in fields named by RegionGenName, so
// the order of the written lines keeps them in step. Grid bodies return 1 even after a mere
// warning and kInternalFailure when something they rely on is absent. The attribute tests share
// indicator 93 and leave an IF open for the caller to close.
constexpr int kInternalFailure = 10265;

constexpr int kNameKindWork = 11;
// The work indicator of the tests, the grid I/O indicator and the help call's error
// indicator.
constexpr int kIndTest = 93;
// Must name the indicator that kIndTest numbers: GenTestBit sets it by number, the IF lines read
// it by this name.
constexpr char kIndTestName[] = "*IN93";
constexpr int kIndGridIO = 95;
constexpr int kIndCall = 99;
constexpr int kHelpTitleLength = 55;
// The sum of the fixed-width parts GenPanelHelp joins, 10 + 10 + 32; change both together.
constexpr int kHelpGroupLength = 52;

const char* pszOn() { return RyResText(kTxtRpgON); }
const char* pszOff() { return RyResText(kTxtRpgOFF); }

// The variable of the statement's first parameter; null without one.
RyVariable* pkStatementVariable(JnADBlock* pStatement, int* pfToken)
{
    JnADParameter* pToken = pkGetInstructionToken(1, pStatement);
    // A missing parameter and one without a variable both give null; this flag tells them apart,
    // and GenGridEnd relies on it.
    if (pfToken) *pfToken = pToken != nullptr;
    return pToken ? pToken->pkGetVar() : nullptr;
}

// The one-character display attribute field the tests read: in a grid the field's screen
// name, which the row keeps, else its "G" name.
std::string AttributeField(JnRPGDDSFld* pField)
{
    char sz[256] = "";
    return pField->pszGetAttributeName(sz);
}

// The variable's and the model field's names of a screen field, for the comments.
std::string VariableName(JnRPGDDSFld* pField)
{
    JnGenRPGFld* pBase = pField->pkGetBase();
    RyVariable* pVar = pBase ? pBase->pkGetVariable() : nullptr;
    return pVar && pVar->pszName() ? pVar->pszName() : "";
}

std::string FieldName(JnRPGDDSFld* pField)
{
    JnGenRPGFld* pBase = pField->pkGetBase();
    JnObj* pObj = pBase ? pBase->pobjGetRealObject() : nullptr;
    return pObj && pObj->pszGetName() ? pObj->pszGetName() : "";
}
} // namespace

// ---- Lookups and warnings. ----

void JnRPGGeneratorBase::WarnRegionNotExists(const char* pszRegion)
{
    // The text carries its own severity.
    JnObj* pObj = pkGenWarning(kMsgRpgRegionNotExists, pszRegion ? pszRegion : "");
    fJnErrorLog(pObj, m_pkCurBlock, kMsgRpgRegionNotExists, pszRegion ? pszRegion : "");
}

namespace {
// The region of the variable in the current function's display file; null when there is none,
// after the warning of a region flagged "Exists No". *pfFailed when there is no display file.
JnDDSRegion* pkFindRegion(JnRPGGeneratorBase& gen, RyVariable* pVar, int* pfFailed)
{
    *pfFailed = 0;
    // A null variable fails as well, so a caller past its fFailed test may use pVar. Null with
    // fFailed 0 means the warning is already out and the caller has nothing to write.
    JnGenRPGFnc* pFnc = gen.pkGetCurFnc();
    JnGenDDSPnl* pFile = pFnc ? pFnc->pkGetDevFile() : nullptr;
    if (!pFile || !pVar) {
        *pfFailed = 1;
        return nullptr;
    }
    JnDDSRegion* pRegion = pFile->pkFindRegionOfVariable(pVar);
    if (!pRegion) gen.WarnRegionNotExists(pVar->pszName());
    return pRegion;
}

// A grid body on a single region: the warning, and the body writes nothing.
int fWarnSingleRegion(JnRPGGeneratorBase& gen, JnDDSRegion* pRegion)
{
    // The result is 1 when the body must stop. GenResetGrid and GenAppendGridRow ask here before
    // they call GenClearGrid, whose result of 1 does not tell a warning from a clear.
    if (pRegion->fIsSubfile()) return 0;
    char sz[256] = "";
    gen.ReportWarning(kMsgRpgGridOnSingleRegion, pRegion->pszGetName(sz));
    return 1;
}
} // namespace

// ---- The statements that hand their variable to a body. ----

int JnRPGGeneratorBase::GenGridInsert(JnADBlock* pStatement)
{
    const char* kSource = m_rDialect.pszGridSource;
    RyVariable* pVar = pkStatementVariable(pStatement, nullptr);
    RY_ASSERT(pVar, return kInternalFailure);
    return GenAppendGridRow(pVar);
}

int JnRPGGeneratorBase::GenGridClear(JnADBlock* pStatement)
{
    const char* kSource = m_rDialect.pszGridSource;
    RyVariable* pVar = pkStatementVariable(pStatement, nullptr);
    RY_ASSERT(pVar, return kInternalFailure);
    return GenClearGridStatement(pVar);
}

int JnRPGGeneratorBase::GenGridSetModified(JnADBlock* pStatement)
{
    const char* kSource = m_rDialect.pszGridSource;
    RyVariable* pVar = pkStatementVariable(pStatement, nullptr);
    RY_ASSERT(pVar, return kInternalFailure);
    return GenSetGridRowState(pVar, 1);
}

int JnRPGGeneratorBase::GenGridSetUnmodified(JnADBlock* pStatement)
{
    const char* kSource = m_rDialect.pszGridSource;
    RyVariable* pVar = pkStatementVariable(pStatement, nullptr);
    RY_ASSERT(pVar, return kInternalFailure);
    return GenSetGridRowState(pVar, 0);
}

int JnRPGGeneratorBase::GenGridEnd(JnADBlock* pStatement, int fOn)
{
    const char* kSource = m_rDialect.pszGridSource;
    int fToken = 0;
    RyVariable* pVar = pkStatementVariable(pStatement, &fToken);
    // No parameter at all ends the statement quietly, ahead of the assertion; a parameter without
    // a variable is an internal failure.
    if (!fToken) return 1;
    RY_ASSERT(pVar, return kInternalFailure);
    return GenSetGridEnd(pVar, fOn);
}

int JnRPGGeneratorBase::GenGridReset(JnADBlock* pStatement)
{
    const char* kSource = m_rDialect.pszGridSource;
    RyVariable* pVar = pkStatementVariable(pStatement, nullptr);
    RY_ASSERT(pVar, return kInternalFailure);
    return GenResetGrid(pVar);
}

// ---- Grid bodies. ----

int JnRPGGeneratorBase::GenClearGrid(JnDDSRegion* pGrid, int iMode)
{
    const char* kSource = m_rDialect.pszGridSource;
    // iMode chooses the parts. Modes 1 and 3 add a comment; 1, 2 and 3 clear the subfile by
    // writing the control format; 3 stops there, while 1, 2 and 4 go on to reset the end
    // indicator, the cleared flag and the counters. GenAppendGridRow uses 1, the clear statement
    // 2, and GenResetGrid 4, since it writes a format of its own.
    RY_ASSERT(pGrid, return kInternalFailure);
    if (fWarnSingleRegion(*this, pGrid)) return 1;
    // Format 0 of a grid is the subfile control format, format 1 the subfile with the rows.
    JnDDSRecFmt* pControl = pGrid->pkGetRecFmt(0);
    JnGenPnlElem* pElem = pGrid->pkGetElem();
    RY_ASSERT(pElem && pControl, return kInternalFailure);
    if (iMode == 1 || iMode == 3) {
        char sz[256] = "";
        WriteEmptyCommentLine();
        PrintfComment("Clear grid '%s'\n", pGrid->pszGetName(sz));
    }
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOff(), RegionGenName(pGrid, kRgnRowsRemovedFlag).c_str());
    if (iMode != 4) {
        // GenWriteFormat copies the format's indicator array to the program's indicators, so the
        // clear indicator must be on before it. Turned off afterwards, it does not clear the rows
        // again at the next write of the control format.
        GenSetIndicator(pControl, pElem, 1, kIndSubfileClear);
        GenWriteFormat(pControl);
        GenSetIndicator(pControl, pElem, 0, kIndSubfileClear);
    }
    if (iMode == 3) return 1;
    GenSetIndicator(pControl, pElem, 0, kIndSubfileEnd);
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOn(), RegionGenName(pGrid, kRgnCleared).c_str());
    // With the count at 0 the next appended row gets number 1, as GenAppendGridRow adds 1 before
    // it writes.
    RPGCalc(*this, "", kTxtRpgOpZADD, "0", RegionGenName(pGrid, kRgnRecordCount).c_str());
    RPGCalc(*this, "", kTxtRpgOpZADD, "0", RegionGenName(pGrid, kRgnDisplayRecord).c_str());
    return 1;
}

int JnRPGGeneratorBase::GenClearGridStatement(RyVariable* pVar)
{
    const char* kSource = m_rDialect.pszGridSource;
    int fFailed = 0;
    JnDDSRegion* pGrid = pkFindRegion(*this, pVar, &fFailed);
    RY_ASSERT(!fFailed, return kInternalFailure);
    if (!pGrid) return 1;
    return GenClearGrid(pGrid, 2);
}

int JnRPGGeneratorBase::GenResetGrid(RyVariable* pVar)
{
    const char* kSource = m_rDialect.pszGridSource;
    int fFailed = 0;
    JnDDSRegion* pGrid = pkFindRegion(*this, pVar, &fFailed);
    RY_ASSERT(!fFailed, return kInternalFailure);
    if (!pGrid || fWarnSingleRegion(*this, pGrid)) return 1;
    JnDDSRecFmt* pSubfile = pGrid->pkGetRecFmt(1);
    RY_ASSERT(pSubfile, return kInternalFailure);
    const int iResult = GenClearGrid(pGrid, 4);
    if (iResult != 1) return iResult;
    GenSetIndicator(pSubfile, pGrid->pkGetElem(), 1, kIndSubfileDelete);
    GenWriteFormat(pSubfile);
    GenSetIndicator(pSubfile, pGrid->pkGetElem(), 0, kIndSubfileDelete);
    return 1;
}

int JnRPGGeneratorBase::GenSetGridEnd(RyVariable* pVar, int fOn)
{
    const char* kSource = m_rDialect.pszGridSource;
    int fFailed = 0;
    JnDDSRegion* pGrid = pkFindRegion(*this, pVar, &fFailed);
    RY_ASSERT(!fFailed, return kInternalFailure);
    if (!pGrid || fWarnSingleRegion(*this, pGrid)) return 1;
    JnDDSRecFmt* pControl = pGrid->pkGetRecFmt(0);
    RY_ASSERT(pControl && pGrid->pkGetElem(), return kInternalFailure);
    // The value goes into the control format's indicator array. No format is written here, so the
    // screen shows it after the next write of the control format.
    GenSetIndicator(pControl, pGrid->pkGetElem(), fOn, kIndSubfileEnd);
    return 1;
}

void JnRPGGeneratorBase::GenAppendRowImages(RyVariable* pVar, JnDDSRegion*)
{
    GenRegionAccess(pVar, 0, RyResText(kTxtRpgUseVisibleON));
    GenRegionAccess(pVar, 0, RyResText(kTxtRpgUseVisibleOFF));
}

// Take row number 3 and count 7: the written lines save 3, raise the count to 8, set the row
// number to 8, write row 8, note 8 as the last I/O and put 3 back. The append thus leaves the
// program's current row number as it was.
int JnRPGGeneratorBase::GenAppendGridRow(RyVariable* pVar)
{
    const char* kSource = m_rDialect.pszGridSource;
    int fFailed = 0;
    JnDDSRegion* pGrid = pkFindRegion(*this, pVar, &fFailed);
    RY_ASSERT(!fFailed && m_pkCurFnc, return kInternalFailure);
    if (!pGrid || fWarnSingleRegion(*this, pGrid)) return 1;
    JnDDSRecFmt* pSubfile = pGrid->pkGetRecFmt(1);
    RY_ASSERT(pSubfile && pGrid->pkGetElem(), return kInternalFailure);
    const std::string strNumber = RegionGenName(pGrid, kRgnRecordNumber);
    const std::string strCount = RegionGenName(pGrid, kRgnRecordCount);
    // A grid that was never cleared is cleared before its first row.
    RPGCalc(*this, RegionGenName(pGrid, kRgnCleared).c_str(), kTxtRpgOpIFEQ, pszOff(), "");
    GenClearGrid(pGrid, 1);
    GenEndIfLine();
    // Comes before the record number changes, so the lines written here still meet the old one.
    GenAppendRowImages(pVar, pGrid);
    char szSave[256] = "";
    pszMakeRPGName(szSave, kNameKindWork, m_pkCurFnc->iGetNumber(), m_pkCurFnc->iNextField());
    RPGCalc(*this, "", kTxtRpgOpZADD, strNumber.c_str(), szSave, 5, 0);
    RPGCalc(*this, "", kTxtRpgOpADD, "1", strCount.c_str());
    RPGCalc(*this, "", kTxtRpgOpZADD, strCount.c_str(), strNumber.c_str());
    // Both flags must be off before GenGridRowUpdate, whose written test could otherwise find the
    // modified state of an earlier row and mark the new one as changed.
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOff(), RegionGenName(pGrid, kRgnRowRemoved).c_str());
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOff(), RegionGenName(pGrid, kRgnRowModified).c_str());
    // Asks for a write, since an RPG update needs a record read before and the new row has none.
    GenGridRowUpdate(pGrid, 1, 1);
    GenSetIndicator(pSubfile, pGrid->pkGetElem(), 1, kIndDisplaysRcds);
    // Has to precede the restore below, while the row number still names the new row.
    RPGCalc(*this, "", kTxtRpgOpZADD, strNumber.c_str(), RegionGenName(pGrid, kRgnLastIO).c_str(), 0, -1, 0, 0, 0,
            "Last I/O RRN");
    RPGCalc(*this, "", kTxtRpgOpZADD, szSave, strNumber.c_str());
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOn(), RegionGenName(pGrid, kRgnAppended).c_str(), 0, -1, 0, 0, 0,
            "Append On");
    return 1;
}

int JnRPGGeneratorBase::GenSetGridRowState(RyVariable* pVar, int fOn)
{
    const char* kSource = m_rDialect.pszGridSource;
    int fFailed = 0;
    JnDDSRegion* pGrid = pkFindRegion(*this, pVar, &fFailed);
    RY_ASSERT(!fFailed, return kInternalFailure);
    // A single region has no row flag to set.
    if (!pGrid || fWarnSingleRegion(*this, pGrid)) return 1;
    // RPG updates a record that was read before, so the chain has to precede the update below.
    GenGridReposition(pGrid);
    RPGCalc(*this, "", kTxtRpgOpMOVEL, fOn ? pszOn() : pszOff(), RegionGenName(pGrid, kRgnRowModified).c_str());
    // The last argument puts the update outside the modified test. With fOn 0 that test is false,
    // and an update inside its IF would not store the new state.
    GenGridRowUpdate(pGrid, 0, 1);
    return 1;
}

// ---- Row steps. ----

void JnRPGGeneratorBase::GenGridRowUpdate(JnDDSRegion* pGrid, int fWrite, int fUpdateAlways)
{
    const char* kSource = m_rDialect.pszGridSource;
    if (!pGrid || !pGrid->fIsSubfile()) return;
    JnDDSRecFmt* pSubfile = pGrid->pkGetRecFmt(1);
    JnGenPnlElem* pElem = pGrid->pkGetElem();
    RY_ASSERT(pSubfile && pElem, return);
    // The generated program tests for a modified row or, with a selector field, also for a filled
    // selector or a selected row. The OR lines must follow this IF directly.
    RPGCalc(*this, RegionGenName(pGrid, kRgnRowModified).c_str(), kTxtRpgOpIFEQ, pszOn(), "");
    if (JnRPGDDSFld* pSelector = pGrid->pGetSelectorField()) {
        char sz[256] = "";
        const int fCharacter = pSelector->eGetFieldAS400Type(0) == AS_CHARACTER;
        RPGCalc(*this, pSelector->pszGetName(sz, 0), kTxtRpgOpORNE,
                RyResText(fCharacter ? kTxtRpgBLANKS : kTxtRpgZEROS), "");
        RPGCalc(*this, RegionGenName(pGrid, kRgnRowSelected).c_str(), kTxtRpgOpOREQ, pszOn(), "");
    }
    // With this indicator on, the row counts as changed for a later READC even when the user
    // leaves it alone.
    GenSetIndicator(pSubfile, pElem, 1, kIndSflNxtChange);
    // For a write or a forced update the IF holds just the indicator, and the row goes out
    // regardless. Otherwise the update sits inside the IF too, and an unchanged row is skipped.
    // fWrite wins when both flags are set.
    if (fWrite || fUpdateAlways) {
        GenEndIfLine();
        if (fWrite)
            GenWriteFormat(pSubfile);
        else
            GenUpdateFormat(pSubfile);
        // Off again, or the next row written would be marked as changed too.
        GenSetIndicator(pSubfile, pElem, 0, kIndSflNxtChange);
    } else {
        GenUpdateFormat(pSubfile);
        GenSetIndicator(pSubfile, pElem, 0, kIndSflNxtChange);
        GenEndIfLine();
    }
}

void JnRPGGeneratorBase::GenGridReposition(JnDDSRegion* pGrid)
{
    const char* kSource = m_rDialect.pszGridSource;
    if (!pGrid || !pGrid->fIsSubfile()) return;
    JnDDSRecFmt* pSubfile = pGrid->pkGetRecFmt(1);
    RY_ASSERT(pSubfile, return);
    // When the chain finds no row, indicator 95 goes on and the response indicators in the
    // format's array keep their values.
    GenChainFormat(RegionGenName(pGrid, kRgnRecordNumber).c_str(), pSubfile, kIndGridIO);
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOff(), RegionGenName(pGrid, kRgnAppended).c_str(), 0, -1, 0, 0, 0,
            "Append Off");
}

// ---- Grid events. ----

int JnRPGGeneratorBase::fHasGridSelectorEvents()
{
    // The cast is unchecked, so the list may hold nothing but JnGenDDSPnl objects.
    for (JnGenObj* pEntry : m_DevFiles)
        if (static_cast<JnGenDDSPnl*>(pEntry)->fHasGridValues()) return 1;
    return 0;
}

void JnRPGGeneratorBase::GenSaveGridEvents(int fSave)
{
    const char* kSource = m_rDialect.pszGridSource;
    JnGenDDSPnl* pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
    RY_ASSERT(pFile, return);
    if (!pFile->fHasGridValues()) return;
    char szEvents[256] = "", szSaved[256] = "";
    pFile->pszGetName(kDspGridEvents, szEvents);
    pFile->pszGetName(kDspSavedGridEvents, szSaved);
    // Saves and restores must pair up. The file has one save field, so a second save ahead of the
    // restore would overwrite the first.
    if (fSave)
        RPGCalc(*this, "", kTxtRpgOpMOVEL, szEvents, szSaved);
    else
        RPGCalc(*this, "", kTxtRpgOpMOVEL, szSaved, szEvents);
}

// ---- Display attribute tests. ----

void JnRPGGeneratorBase::GenTestInputCapableField(JnRPGDDSFld* pField, int fLeave)
{
    const char* kSource = m_rDialect.pszPanelSource;
    RY_ASSERT(pField, return);
    // Bits count from the left: X'20' (0010 0000) has bit 0 off and passes the test below, X'A0'
    // (1010 0000) has it on and fails.
    const std::string strAttribute = AttributeField(pField);
    // With no test written, the indicator keeps the off value set by the callers' opening line,
    // and the field counts as not input capable.
    if (strAttribute.empty()) return;
    // Bit 0 off: the field is input capable.
    GenTestBit("'0'", strAttribute.c_str(), kIndTest, 0);
    // fLeave needs an enclosing loop. Without the leave the next test would overwrite a hit: with
    // the first field open and the second protected, the indicator would end up off.
    if (!fLeave) return;
    RPGCalc(*this, kIndTestName, kTxtRpgOpIFEQ, pszOn(), "");
    GenLeave();
    GenEndIfLine();
}

// Walks a group down to its single fields. Nested groups open no loop of their own, so the leave
// after a hit ends the one loop of GenTestInputCapable and skips the remaining members.
void JnRPGGeneratorBase::GenTestInputCapableGroup(JnRPGDDSFld* pField)
{
    const char* kSource = m_rDialect.pszPanelSource;
    RY_ASSERT(pField, return);
    if (pField->iGetIncludedCount() == 0) {
        GenTestInputCapableField(pField, 1);
        return;
    }
    for (JnGenRPGFld* pMember : *pField->plstIncluded())
        if (auto* pScreen = dynamic_cast<JnRPGDDSFld*>(pMember)) GenTestInputCapableGroup(pScreen);
}

// A result of 1 means an IF is open, true for an input-capable field, and the caller writes its
// body and end. With 0 there is no IF to close.
int JnRPGGeneratorBase::GenTestInputCapable(JnRPGDDSFld* pField, int fComment)
{
    const char* kSource = m_rDialect.pszPanelSource;
    RY_ASSERT(pField, return 0);
    if (fComment) {
        WriteEmptyCommentLine();
        PrintfComment("If %s<%s> is input capable", VariableName(pField).c_str(), FieldName(pField).c_str());
    }
    // Needed because a field without a display attribute writes no test; the indicator would keep
    // a value from earlier lines.
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOff(), kIndTestName);
    if (pField->iGetIncludedCount() > 0) {
        // One pass that the first input-capable member leaves.
        GenDo("1", "", 0, -1);
        GenTestInputCapableGroup(pField);
        GenEndWhile();
    } else {
        GenTestInputCapableField(pField, 0);
    }
    RPGCalc(*this, kIndTestName, kTxtRpgOpIFEQ, pszOn(), "");
    return 1;
}

int JnRPGGeneratorBase::GenIfInputCapable(RyVariable* pVar, JnObj* pField, int fComment)
{
    const char* kSource = m_rDialect.pszPanelSource;
    if (!pField) return GenIfRegionInputCapable(pVar);
    JnGenRPGFld* pFld = pkGetGenFld(pVar, pField, nullptr);
    RY_ASSERT(pFld, return 0);
    JnRPGDDSFld* pScreen = pFld->pkGetScreenFld();
    if (!pScreen) return 0;
    return GenTestInputCapable(pScreen, fComment);
}

int JnRPGGeneratorBase::GenIfRegionInputCapable(RyVariable* pVar)
{
    const char* kSource = m_rDialect.pszPanelSource;
    int fFailed = 0;
    JnDDSRegion* pRegion = pkFindRegion(*this, pVar, &fFailed);
    RY_ASSERT(!fFailed, return 0);
    if (!pRegion) return 0;
    // fIsSubfile serves as the index, so it has to return 0 or 1: 1 picks the rows of a grid, 0
    // the format of a single region.
    JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(pRegion->fIsSubfile());
    RY_ASSERT(pFormat, return 0);
    // An empty format returns before a line is written, so no IF is left open.
    if (pFormat->rkGetFields().iGetLength() == 0) return 0;
    PrintfComment("If %s<%s> is input capable", pVar->pszName() ? pVar->pszName() : "", "");
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOff(), kIndTestName);
    GenDo("1", "", 0, -1);
    for (JnRPGDDSFld* pField : pFormat->rkGetFields()) GenTestInputCapableField(pField, 1);
    GenEndWhile();
    RPGCalc(*this, kIndTestName, kTxtRpgOpIFEQ, pszOn(), "");
    return 1;
}

// The sense is turned: the indicator stands for non-display, and the IF at the end holds when it
// is not on. The caller closes that IF.
int JnRPGGeneratorBase::GenIfNotNonDisplay(JnRPGDDSFld* pField, int fComment)
{
    const char* kSource = m_rDialect.pszPanelSource;
    RY_ASSERT(pField, return 0);
    if (fComment) {
        WriteEmptyCommentLine();
        PrintfComment("If %s<%s> is not Non-Display", VariableName(pField).c_str(), FieldName(pField).c_str());
    }
    // Bits count from the left: X'27' (0010 0111) has 5, 6 and 7 on and is non-display; X'26'
    // (0010 0110) lacks bit 7 and counts as displayed.
    const std::string strAttribute = AttributeField(pField);
    if (strAttribute.empty())
        // A field without display attribute is always displayed.
        RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOff(), kIndTestName);
    else
        // Bits 5, 6 and 7 all on: the non-display attribute.
        GenTestBit("'567'", strAttribute.c_str(), kIndTest, 1);
    RPGCalc(*this, kIndTestName, kTxtRpgOpIFNE, pszOn(), "");
    return 1;
}

// ---- Help. ----

JnObj* JnRPGGeneratorBase::pkGetPanelHelpTopic(JnGenRPGFnc* pFnc)
{
    const char* kSource = m_rDialect.pszPanelSource;
    if (!pFnc) pFnc = m_pkTopFnc;
    RY_ASSERT(pFnc, return nullptr);
    JnGenDDSPnl* pFile = pFnc->pkGetDevFile();
    if (!pFile || !pFile->pkGetVariable() || pFile->pkGetVariable()->eClass() != VC_Panel) return nullptr;
    JnPnlElem* pRoot = pFile->pkGetRootElem();
    RY_ASSERT(pRoot, return nullptr);
    JnObj* pTopic = nullptr;
    // A missing property, a null value and an object of another type all mean no help topic, and
    // GenPanelHelp then writes no call.
    if (!pRoot->fCopyPropertyValue(kPropHelpTopic, &pTopic) || !pTopic || pTopic->pkGetObjType() != pk_TYPE_Topic)
        return nullptr;
    return pTopic;
}

namespace {
// The topic's implementation name for the context (its own with none), else its surrogate's
// name, as the display file and the panel group name it.
std::string TopicName(JnObj* pTopic, JnObj* pContext)
{
    JnGenObj topic(pTopic, nullptr, 0);
    char sz[JnObj::kNameBufLen] = "";
    // Without a name allocated for the context, the topic's own, as its panel group's file.
    topic.pszGetImplName(sz, pContext);
    if (!*sz && pContext) topic.pszGetImplName(sz, nullptr);
    if (!*sz) topic.pszGetSgtName(sz, 36);
    return sz;
}
} // namespace

int JnRPGGeneratorBase::GenPanelHelp(JnADBlock*)
{
    const char* kSource = m_rDialect.pszPanelSource;
    RY_ASSERT(m_pkTopFnc && m_pkCurFnc, return kInternalFailure);
    JnGenDDSPnl* pCurFile = m_pkCurFnc->pkGetDevFile();
    if (!pCurFile || !pCurFile->pkGetVariable() || pCurFile->pkGetVariable()->eClass() != VC_Panel) return 1;
    JnObj* pTopic = pkGetPanelHelpTopic(m_pkTopFnc);
    if (!pTopic) return 1;
    // Recorded before the load, so the topic counts as used even when it cannot be loaded and no
    // call is written.
    if (fGenUsageTriples()) rkUsedTopics().Add(pTopic);
    JnGenTpc topic(pTopic, nullptr);
    if (!topic.fLoadTopic()) return 1;
    // The group is named in the context of the top function and stays so even when module and
    // title are replaced below.
    const std::string strGroup = TopicName(pTopic, m_pkTopFnc->pobjGetRealObject());
    std::string strModule = TopicName(pTopic, nullptr);
    // Copied into a string, because the title taken from own below must outlive that object.
    std::string strTitle = topic.rGetTitle().c_str();
    // An internal function's own panel gives its own module and title.
    if (m_pkCurFnc != m_pkTopFnc) {
        if (JnObj* pOwn = pkGetPanelHelpTopic(m_pkCurFnc)) {
            JnGenTpc own(pOwn, nullptr);
            if (!own.fLoadTopic()) return 0;
            strModule = TopicName(pOwn, nullptr);
            strTitle = own.rGetTitle().c_str();
        }
    }
    char szTitle[256] = "", szGroup[256] = "", szText[64] = "";
    pszGetConstName(szTitle, strTitle.c_str(), kHelpTitleLength, AS_CHARACTER, 0, nullptr, nullptr);
    // Fixed columns: group 1 to 10, library 11 to 20, module 21 to 52. Names are padded or cut to
    // their width, so a group ABC gets seven blanks and the library still begins at 11.
    std::snprintf(szText, sizeof szText, "%-10.10s%-10.10s%-32.32s", strGroup.c_str(), RyResText(kTxtRpgLibraryList),
                  strModule.c_str());
    pszGetConstName(szGroup, RyStrUpper(szText).c_str(), kHelpGroupLength, AS_CHARACTER, 0, nullptr, nullptr);
    // Indicator 99 lets the program go on when the call fails. The PARM lines must follow
    // directly, title before group, since parameters go by position.
    RPGCalc(*this, "", kTxtRpgOpCALL, "'YRYHLP'", "", 0, -1, 0, 0, kIndCall);
    RPGCalc(*this, "", kTxtRpgOpPARM, szTitle, "ZZTLE", kHelpTitleLength);
    RPGCalc(*this, "", kTxtRpgOpPARM, szGroup, "ZZPGP", kHelpGroupLength);
    WriteEmptyCommentLine();
    return 1;
}
