// The grid loops of an RPG function (For Each Row, For Each Modified, For Each Selected, For
// Page), the grid statements Refresh, Position and Remove, the row steps the loops, the screen
// loop and the event handler share, the out-of-line subroutine that drops the rows marked as
// removed through a user space of the host, and the call of the host subfile position
// program. Both dialects share them; the RPG IV line writers lay the lines out.
#include "program/gen/rpggen/jnrpggenbase.h"
#include "program/gen/rpggen/rpgscreennames.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "resources/ids/rpggen.h"
#include "tables/ryopids.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
// Returned when an assertion on the input fails. A warning about the user's program returns 1
// instead, so generation goes on after it.
constexpr int kInternalFailure = 10265;

constexpr int kNameKindWork = 11;
// The loops below test this indicator by the literal name "*IN95"; a new number here must be
// changed there as well.
constexpr int kIndGridIO = 95;
// Stands in positions 58-59 of the CALL lines below, not in the error positions 56-57.
constexpr int kIndCall = 99;
// The subroutine number of the row-removal subroutines, written among the program's own.
constexpr uint32_t kRemoveRowsSubroutine = 0xFFF8;
// The row work area: RPG's is a data structure of 9999 characters; RPG IV's grows with the
// first grid's row entry up to the longest field.
constexpr int kRowWorkArea = 9999;
// Holds one row on its way to and from the user space. It is shared by the removal subroutines of
// all grids and defined once per program.
constexpr char kRowBuffer[] = "YZRGR";
constexpr char kPageRows[] = "YYDNRW";
// A qualified host object name: ten characters of name and ten of library, each padded with
// blanks. The 20 passed as its length further down depends on this padding.
constexpr char kUserSpace[] = "RYDFTGRV  QTEMP     ";
constexpr char kUserSpaceProgram[] = "'YRYUSUL'";
constexpr char kPositionProgram[] = "'YRYSFL'";
constexpr char kBeginUserCode[] = "------------------ BEGIN USER CODE -------------------------";
constexpr char kEndUserCode[] = "------------------ END USER CODE ---------------------------";

std::string Decimal(long l)
{
    char sz[32] = "";
    std::snprintf(sz, sizeof sz, "%ld", l);
    return sz;
}

const char* pszOn() { return RyResText(kTxtRpgON); }
const char* pszOff() { return RyResText(kTxtRpgOFF); }

// "*BLANKS" for a character selector, "*ZEROS" for any other.
const char* pszEmptySelector(JnRPGDDSFld* pSelector)
{
    return RyResText(pSelector->eGetFieldAS400Type(0) == AS_CHARACTER ? kTxtRpgBLANKS : kTxtRpgZEROS);
}

std::string SelectorName(JnRPGDDSFld* pSelector)
{
    // Returned as a string because the buffer ends with this function; the temporary lives until
    // the end of the line-writing call that uses it.
    char sz[256] = "";
    return pSelector->pszGetName(sz, 0);
}

// The statement's first parameter; its variable into *ppVar.
JnADParameter* pkStatementToken(JnADBlock* pStatement, RyVariable** ppVar)
{
    // A null statement or a missing parameter gives a null token and a null variable; the caller
    // checks both.
    JnADParameter* pToken = pStatement ? pkGetInstructionToken(1, pStatement) : nullptr;
    *ppVar = pToken ? pToken->pkGetVar() : nullptr;
    return pToken;
}
} // namespace

// ---- Lookups. ----

int JnRPGGeneratorBase::fHasGrids()
{
    // The cast relies on m_DevFiles holding nothing but panel device files.
    for (JnGenObj* pEntry : m_DevFiles)
        for (JnDDSRegion* pRegion : static_cast<JnGenDDSPnl*>(pEntry)->rkGetDDSRegions())
            if (pRegion->fIsSubfile()) return 1;
    return 0;
}

// The grid region of the statement's variable: null after the warning of a region flagged
// "Exists No" or of a single region (8019), *piResult then the operation's answer. The
// diagram check takes a region's parameter as a field through its variable, so a field of the
// grid names the grid, as it does for the hand-over statements.
JnDDSRegion* JnRPGGeneratorBase::pkGetStatementGrid(JnADBlock* pStatement, RyVariable** ppVar, int* piResult)
{
    // The answer starts as 1, so the two warnings below skip the statement without failing the
    // generation; only the assertions change it. Callers return the answer as it is whenever the
    // grid is null.
    const char* kSource = m_rDialect.pszLoopSource;
    *piResult = 1;
    JnADParameter* pToken = pkStatementToken(pStatement, ppVar);
    RY_ASSERT(pToken && *ppVar, *piResult = kInternalFailure; return nullptr);
    JnGenDDSPnl* pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
    RY_ASSERT(pFile, *piResult = kInternalFailure; return nullptr);
    JnDDSRegion* pRegion = pFile->pkFindRegionOfVariable(*ppVar);
    if (!pRegion) {
        WarnRegionNotExists((*ppVar)->pszName());
        return nullptr;
    }
    if (!pRegion->fIsSubfile()) {
        char sz[256] = "";
        ReportWarning(kMsgRpgGridOnSingleRegion, pRegion->pszGetName(sz));
        return nullptr;
    }
    // Past this point the grid has its element and both record formats, so the statement writers
    // use them without further tests.
    RY_ASSERT(pRegion->pkGetElem() && pRegion->pkGetRecFmt(1) && pRegion->pkGetRecFmt(0),
              *piResult = kInternalFailure;
              return nullptr);
    return pRegion;
}

// ---- Statements. ----

int JnRPGGeneratorBase::GenGridRefresh(JnADBlock*)
{
    // Leaves only a comment line in the generated source; no operation is written and the
    // statement counts as done.
    PrintfComment("%s", "Refresh Grid - Not supported for NPT.");
    return 1;
}

// Makes the row last read or written the one to display from, by copying its record number.
// Nothing is shown by this statement itself; the number takes effect when the grid is next
// displayed.
int JnRPGGeneratorBase::GenGridPosition(JnADBlock* pStatement)
{
    RyVariable* pVar = nullptr;
    int iResult = 1;
    JnDDSRegion* pGrid = pkGetStatementGrid(pStatement, &pVar, &iResult);
    if (!pGrid) return iResult;
    RPGCalc(*this, "", kTxtRpgOpZADD, RegionGenName(pGrid, kRgnLastIO).c_str(),
            RegionGenName(pGrid, kRgnDisplayRecord).c_str());
    return 1;
}

// Only marks the current row: its removed flag and the grid's flag go on, and the row is written
// back. The rows leave the subfile later, in the subroutine of GenDeleteGridRowsSubr, so record
// numbers stay valid while a loop is still running.
int JnRPGGeneratorBase::GenGridRemoveRow(JnADBlock* pStatement)
{
    const char* kSource = m_rDialect.pszLoopSource;
    RyVariable* pVar = nullptr;
    int iResult = 1;
    JnDDSRegion* pGrid = pkGetStatementGrid(pStatement, &pVar, &iResult);
    if (!pGrid) return iResult;
    JnRPGDDSFld* pSelector = pGrid->pGetSelectorField();
    // The selector's hidden companion keeps the value the row was written with.
    JnRPGDDSFld* pSaved = pSelector ? pSelector->pkGetHFld() : nullptr;
    RY_ASSERT(!pSelector || pSaved, return kInternalFailure);
    // The grid's current row is fetched again first, because the body may have read or appended
    // another row since.
    GenGridReposition(pGrid);
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOn(), RegionGenName(pGrid, kRgnRowsRemovedFlag).c_str());
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOn(), RegionGenName(pGrid, kRgnRowRemoved).c_str());
    // The modified flag goes off and the selector is emptied, so the removed row no longer meets
    // the tests that For Each Modified and For Each Selected make.
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOff(), RegionGenName(pGrid, kRgnRowModified).c_str());
    if (pSelector) {
        // The selector and its hidden companion get the same empty value by the same operation.
        // Emptying only one would leave the two different, as if the user had typed something.
        const int fCharacter = pSelector->eGetFieldAS400Type(0) == AS_CHARACTER;
        const int iOp = fCharacter ? kTxtRpgOpMOVEL : kTxtRpgOpZADD;
        const char* pszEmpty = pszEmptySelector(pSelector);
        RPGCalc(*this, "", iOp, pszEmpty, SelectorName(pSelector).c_str());
        RPGCalc(*this, "", iOp, pszEmpty, SelectorName(pSaved).c_str());
    }
    // Comes last, since the flags and selector values set above reach the subfile only with this
    // update.
    GenGridRowUpdate(pGrid, 0, 1);
    return 1;
}

// Common entry of the four grid loops. Apart from For Page, they run inside a test that the grid
// has records, with the grid events saved around them and the append flag cleared before them.
int JnRPGGeneratorBase::GenGridLoop(JnADBlock* pStatement)
{
    const char* kSource = m_rDialect.pszLoopSource;
    RY_ASSERT(pStatement, return kInternalFailure);
    RyVariable* pVar = nullptr;
    int iResult = 1;
    JnDDSRegion* pGrid = pkGetStatementGrid(pStatement, &pVar, &iResult);
    if (!pGrid) return iResult;
    const int iCode = pStatement->iGetOpCode();
    // Branches off before the record count test, because a page loop runs by the number of rows to
    // load and must also work on an empty grid.
    if (iCode == kOpForPage) return GenForPage(pStatement, pVar, pGrid);
    const int fEvents = pGrid->fHasGridValues();
    RPGCalc(*this, RegionGenName(pGrid, kRgnRecordCount).c_str(), kTxtRpgOpIFGT, RyResText(kTxtRpgZEROS), "");
    if (fEvents) {
        PrintfComment("%s", "Save grid events");
        GenSaveGridEvents(1);
    }
    // Cleared before the loop, so that the test after each row sees only rows appended by the body
    // and not one from an earlier statement.
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOff(), RegionGenName(pGrid, kRgnAppended).c_str(), 0, -1, 0, 0, 0,
            "Append Off");
    JnDDSRecFmt* pSubfile = pGrid->pkGetRecFmt(1);
    if (iCode == kOpForEachRow)
        iResult = GenForEachRow(pStatement, pVar, pSubfile);
    else if (iCode == kOpForEachModified)
        iResult = GenForEachModified(pStatement, pVar, pSubfile);
    else
        iResult = GenForEachSelected(pStatement, pVar, pSubfile);
    // The result is kept until the events are restored and the IF is closed. Returning early on a
    // failed body would leave the generated block open.
    if (fEvents) GenSaveGridEvents(0);
    GenEndIfLine();
    return iResult;
}

namespace {
// The loop body's children between the user code marks.
int UserCode(JnRPGGeneratorBase& gen, JnADBlock* pStatement)
{
    gen.PrintfComment("%s", kBeginUserCode);
    // The end mark is written even when the children fail, so that the two marks stay paired.
    const int iResult = gen.GenChildren(pStatement);
    gen.PrintfComment("%s", kEndUserCode);
    return iResult;
}
} // namespace

// Counts through the record numbers from 1 to the record count and reads each row by number. With
// five rows of which row 3 is marked as removed, the body runs for rows 1, 2, 4 and 5.
int JnRPGGeneratorBase::GenForEachRow(JnADBlock* pStatement, RyVariable* pVar, JnDDSRecFmt* pSubfile)
{
    const char* kSource = m_rDialect.pszLoopSource;
    RY_ASSERT(pSubfile && pSubfile->pkGetRegion(), return kInternalFailure);
    JnDDSRegion* pGrid = pSubfile->pkGetRegion();
    const std::string strNumber = RegionGenName(pGrid, kRgnRecordNumber);
    // The record number field is the index of the DO itself, so the CHAIN below reads the row of
    // the current pass. Length 0 and decimals -1 leave the definition columns blank.
    GenDo(RegionGenName(pGrid, kRgnRecordCount).c_str(), strNumber.c_str(), 0, -1);
    GenChainFormat(strNumber.c_str(), pSubfile, kIndGridIO);
    GenGridRowUpdate(pGrid, 0, 0);
    // Indicator 95 comes on when the CHAIN finds no such record; the loop then ends.
    RPGCalc(*this, "*IN95", kTxtRpgOpIFEQ, pszOn(), "");
    GenLeave();
    GenEndIfLine();
    // Rows marked by GenGridRemoveRow are still in the subfile. They are passed over before the
    // row events are set, so neither events nor user code see them.
    RPGCalc(*this, RegionGenName(pGrid, kRgnRowRemoved).c_str(), kTxtRpgOpIFEQ, pszOn(), "");
    GenIterate();
    GenEndIfLine();
    GenGridRowEvents(pGrid, pVar);
    const int iResult = UserCode(*this, pStatement);
    GenEndWhile();
    return iResult;
}

// For Each Modified and For Each Selected: from the first changed row to the last, the body
// under the row's test, the row read again after the body appended one.
int JnRPGGeneratorBase::GenChangedRowsLoop(JnADBlock* pStatement, RyVariable* pVar, JnDDSRecFmt* pSubfile,
                                           int fSelected)
{
    const char* kSource = m_rDialect.pszLoopSource;
    RY_ASSERT(pSubfile && pSubfile->pkGetRegion(), return kInternalFailure);
    JnDDSRegion* pGrid = pSubfile->pkGetRegion();
    // Leaves either the first row to handle in the fields with indicator 95 off, or the indicator
    // on. In the second case the loop below is not entered at all.
    GenReadFirstChanged(pSubfile);
    GenDoWhileEqual("*IN95", pszOff());
    GenGridRowUpdate(pGrid, 0, 1);
    if (JnRPGDDSFld* pSelector = fSelected ? pGrid->pGetSelectorField() : nullptr) {
        // A row counts as selected when its selector is not empty or its selected flag is on. The
        // flag covers the case GenGridRowFlags records: the selection indicator is on while the
        // selector field is empty.
        RPGCalc(*this, SelectorName(pSelector).c_str(), kTxtRpgOpIFNE, pszEmptySelector(pSelector), "");
        // OREQ extends the IF just before it, so no other operation may come between the two
        // lines.
        RPGCalc(*this, RegionGenName(pGrid, kRgnRowSelected).c_str(), kTxtRpgOpOREQ, pszOn(), "");
    } else {
        RPGCalc(*this, RegionGenName(pGrid, kRgnRowModified).c_str(), kTxtRpgOpIFEQ, pszOn(), "");
    }
    GenGridRowEvents(pGrid, pVar);
    const int iResult = UserCode(*this, pStatement);
    GenEndIfLine();
    // Stands outside the row's own IF. When the body appended a row, the subfile's position has
    // moved to it, and the current row is read again before the next changed one is looked for.
    GenIfGridAppended(pGrid);
    GenGridReposition(pGrid);
    GenEndIfLine();
    // Reads on to the next changed row and sets indicator 95 when there is none, which ends the
    // DOW above.
    GenReadChangedFormat(pSubfile, kIndGridIO);
    GenEndWhile();
    return iResult;
}

int JnRPGGeneratorBase::GenForEachModified(JnADBlock* pStatement, RyVariable* pVar, JnDDSRecFmt* pSubfile)
{
    return GenChangedRowsLoop(pStatement, pVar, pSubfile, 0);
}

int JnRPGGeneratorBase::GenForEachSelected(JnADBlock* pStatement, RyVariable* pVar, JnDDSRecFmt* pSubfile)
{
    const char* kSource = m_rDialect.pszLoopSource;
    RY_ASSERT(pSubfile && pSubfile->pkGetRegion(), return kInternalFailure);
    JnDDSRegion* pGrid = pSubfile->pkGetRegion();
    // Without a selector no row could be selected. The warning takes the place of the loop, and
    // the answer 1 lets generation continue.
    if (!pGrid->pGetSelectorField()) {
        char sz[256] = "";
        ReportWarning(kMsgRpgForSelectedNoSelector, pGrid->pszGetName(sz));
        return 1;
    }
    return GenChangedRowsLoop(pStatement, pVar, pSubfile, 1);
}

// Repeats the body once for each row the panel loads for this variable. For a load count of 14 it
// writes Z-ADD 14 to YYDNRW and a DO 14 without an index; the body itself produces the rows.
int JnRPGGeneratorBase::GenForPage(JnADBlock* pStatement, RyVariable* pVar, JnDDSRegion* pGrid)
{
    const char* kSource = m_rDialect.pszLoopSource;
    RY_ASSERT(pGrid && pVar && pGrid->pkGetPanel(), return kInternalFailure);
    const std::string strLoop = RegionGenName(pGrid, kRgnPageLoop);
    const std::string strSave = RegionGenName(pGrid, kRgnPageLoopSave);
    const std::string strRows = Decimal(pGrid->pkGetPanel()->iGetGridLoadCount(pVar));
    // The flag's value is saved before it is set on; in the reverse order the save field would
    // receive ON. The move after the loop puts the saved value back.
    RPGCalc(*this, "", kTxtRpgOpMOVEL, strLoop.c_str(), strSave.c_str());
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOn(), strLoop.c_str());
    RPGCalc(*this, "", kTxtRpgOpZADD, strRows.c_str(), kPageRows);
    GenDo(strRows.c_str(), "", 0, -1);
    const int iResult = GenChildren(pStatement);
    GenEndWhile();
    RPGCalc(*this, "", kTxtRpgOpMOVEL, strSave.c_str(), strLoop.c_str());
    return iResult;
}

// ---- Row steps. ----

void JnRPGGeneratorBase::GenIfGridAppended(JnDDSRegion* pGrid)
{
    if (!pGrid || !pGrid->fIsSubfile() || !pGrid->pkGetRecFmt(1)) return;
    RPGCalc(*this, RegionGenName(pGrid, kRgnAppended).c_str(), kTxtRpgOpIFEQ, pszOn(), "");
}

// Prepares the changed-rows loop. Row 1 is read by number and tested; only if it is neither
// modified nor selected does the read for the next changed row follow. If row 1 is unmodified but
// has a value in its selector, it stays as the first row; if its selector is empty and its flags
// are off, the read may go on to row 4, say.
void JnRPGGeneratorBase::GenReadFirstChanged(JnDDSRecFmt* pSubfile)
{
    const char* kSource = m_rDialect.pszLoopSource;
    RY_ASSERT(pSubfile && pSubfile->pkGetRegion(), return);
    JnDDSRegion* pGrid = pSubfile->pkGetRegion();
    PrintfComment("%s", "Read first changed record");
    GenChainFormat("1", pSubfile, kIndGridIO);
    // An empty subfile leaves indicator 95 on from the CHAIN; the inner test is skipped and the
    // caller's loop ends before it starts.
    RPGCalc(*this, "*IN95", kTxtRpgOpIFEQ, pszOff(), "");
    RPGCalc(*this, RegionGenName(pGrid, kRgnRowModified).c_str(), kTxtRpgOpIFEQ, pszOff(), "");
    if (JnRPGDDSFld* pSelector = pGrid->pGetSelectorField()) {
        // The AND lines must follow the IF directly, as they are part of its condition. A grid
        // without a selector is judged by the modified flag alone.
        RPGCalc(*this, SelectorName(pSelector).c_str(), kTxtRpgOpANDEQ, pszEmptySelector(pSelector), "");
        RPGCalc(*this, RegionGenName(pGrid, kRgnRowSelected).c_str(), kTxtRpgOpANDEQ, pszOff(), "");
    }
    GenReadChangedFormat(pSubfile, kIndGridIO);
    GenEndIfLine();
    GenEndIfLine();
    WriteEmptyCommentLine();
}

// Calls the grid's subroutine that clears the events before the one that sets them for the current
// row; otherwise events of the row before could remain. A grid without grid values has no events,
// and nothing is written.
int JnRPGGeneratorBase::GenGridRowEvents(JnDDSRegion* pGrid, RyVariable*)
{
    if (!pGrid || !pGrid->fHasGridValues()) return 1;
    PrintfComment("%s", "Clear grid events");
    GenExecuteSubroutine(RegionGenName(pGrid, kRgnClearGridEventsSubr).c_str());
    PrintfComment("%s", "Set grid row event");
    GenExecuteSubroutine(RegionGenName(pGrid, kRgnSetGridEventsSubr).c_str());
    return 1;
}

// Turns the row's indicators into flags that can be stored with the row. The modified flag is only
// turned on here, so a row changed earlier stays modified, while the selected flag is set anew
// either way.
void JnRPGGeneratorBase::GenGridRowFlags(JnDDSRegion* pGrid)
{
    if (!pGrid || !pGrid->fIsSubfile()) return;
    JnDDSRecFmt* pSubfile = pGrid->pkGetRecFmt(1);
    JnGenPnlElem* pElem = pGrid->pkGetElem();
    if (!pSubfile || !pElem) return;
    // Opens the IF that the GenEndIfLine after the move closes.
    GenTestIndicator(pSubfile, pElem, kIndModified, 1);
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOn(), RegionGenName(pGrid, kRgnRowModified).c_str());
    GenEndIfLine();
    JnRPGDDSFld* pSelector = pGrid->pGetSelectorField();
    if (!pSelector) return;
    GenTestIndicator(pSubfile, pElem, kIndSelected, 1);
    // Joins the condition opened by the indicator test. Indicator on with an empty selector sets
    // the flag on; indicator on with a value in the selector, or indicator off, sets it off. The
    // value itself is enough for For Each Selected in the second case.
    RPGCalc(*this, SelectorName(pSelector).c_str(), kTxtRpgOpANDEQ, pszEmptySelector(pSelector), "");
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOn(), RegionGenName(pGrid, kRgnRowSelected).c_str());
    GenElseLine();
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOff(), RegionGenName(pGrid, kRgnRowSelected).c_str());
    GenEndIfLine();
}

// ---- Row removal. ----

int JnRPGGeneratorBase::iGetRowWorkArea(int iRowLength) const
{
    if (!m_rDialect.fLongFields) return kRowWorkArea;
    return std::clamp(2 * iRowLength + 3, kRowWorkArea, kLongestRPGIVField);
}

// Writes the subroutine that drops the marked rows. It copies the rows to keep into a user space,
// clears the subfile, and writes them back with record numbers from 1 without gaps. Base regions
// and single regions get no subroutine.
void JnRPGGeneratorBase::GenDeleteGridRowsSubr(JnDDSRegion* pGrid, int iRowLength)
{
    const char* kSource = m_rDialect.pszLoopSource;
    if (!pGrid || pGrid->fIsBase() || !pGrid->fIsSubfile()) return;
    JnDDSRecFmt* pSubfile = pGrid->pkGetRecFmt(1);
    JnDDSRecFmt* pControl = pGrid->pkGetRecFmt(0);
    RY_ASSERT(m_pkCurFnc && pSubfile && pControl && pGrid->pkGetElem(), return);
    char szRegion[256] = "";
    pGrid->pszGetName(szRegion);
    // The work area once per program; the generator's grid state keeps its length.
    if (m_iGrdState == 0) {
        // This key lives only in the inner block: the definition goes to the data structure
        // section, and the key is back before the calculation lines are placed.
        JnRPGSavedKey key(*this);
        // A nonzero length also tells the calls for later grids that the buffer is already
        // defined. They use the first grid's length, so each grid's entry is checked against it
        // below.
        m_iGrdState = iGetRowWorkArea(iRowLength);
        SetSeqKey(m_rDialect.lDataStructureKey, 0, 0);
        RPGBanner(*this, "Remove grid row support work area");
        if (m_rDialect.fStandAloneFields)
            GenDefSpec("", kRowBuffer, 1, 0, AS_CHARACTER, m_iGrdState, 0, "");
        else
            GenDSSpec("", kRowBuffer, 0, 0, 0, m_iGrdState);
        WriteEmptyCommentLine();
    }
    // An entry is the program data, 3 characters longer than the row, followed by the hidden image
    // of the row. For a row length of 100 that is 103 + 100 = 203.
    const int iEntry = 2 * iRowLength + 3;
    // An entry longer than the work area would be cut on its way through the user space: the
    // subroutine is written, and the run fails.
    if (iEntry > m_iGrdState) ReportError(kMsgRpgGridRowsTooLong, szRegion, iRowLength, iEntry, m_iGrdState);

    char szSpace[256] = "", szInit[256] = "", szWrite[256] = "", szPosition[256] = "", szRead[256] = "";
    pszGetConstName(szSpace, kUserSpace, 20, AS_CHARACTER, 0, nullptr, nullptr);
    pszGetConstName(szInit, "I", 1, AS_CHARACTER, 0, nullptr, nullptr);
    pszGetConstName(szWrite, "W", 1, AS_CHARACTER, 0, nullptr, nullptr);
    pszGetConstName(szPosition, "P", 1, AS_CHARACTER, 0, nullptr, nullptr);
    pszGetConstName(szRead, "R", 1, AS_CHARACTER, 0, nullptr, nullptr);
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyCalculations, kRemoveRowsSubroutine, kRPGPosBody);

    char szBanner[300] = "";
    std::snprintf(szBanner, sizeof szBanner, "Delete grid rows - %s", szRegion);
    RPGBanner(*this, szBanner);
    RPGCalcOp(*this, RegionGenName(pGrid, kRgnRemoveRowsSubr).c_str(), kOpBEGSR, "", "");
    WriteEmptyCommentLine();

    const std::string strEntry = Decimal(iEntry);
    char szCounter[256] = "";
    // The work field serves twice: first for the total size in characters, then, from zero, as the
    // count of rows kept. Its definition with 9 digits stands on the later Z-ADD, as RPG lets a
    // field be used above the line that defines it.
    pszMakeRPGName(szCounter, kNameKindWork, m_pkCurFnc->iGetNumber(), m_pkCurFnc->iNextField());
    const std::string strCount = RegionGenName(pGrid, kRgnRecordCount);
    const std::string strNumber = RegionGenName(pGrid, kRgnRecordNumber);
    const std::string strDisplay = RegionGenName(pGrid, kRgnDisplayRecord);
    const std::string strData = RegionGenName(pGrid, kRgnProgramData);
    const std::string strImage = RegionGenName(pGrid, kRgnHiddenData);
    // Writes the CALL and the two parameters common to all functions. The caller must write its
    // own PARM lines directly after it, since RPG takes only the lines that follow the CALL. The
    // first call in the subroutine also gives the two fields their lengths.
    auto CallUserSpace = [&](const char* pszFunction, int fFirst) {
        RPGCalc(*this, "", kTxtRpgOpCALL, kUserSpaceProgram, "", 0, -1, 0, 0, kIndCall);
        RPGCalc(*this, "", kTxtRpgOpPARM, szSpace, "ZZUSUN", fFirst ? 20 : 0);
        RPGCalc(*this, "", kTxtRpgOpPARM, pszFunction, "ZZUSUF", fFirst ? 1 : 0);
    };

    // Size of the space for the case that no row is removed: 40 rows with entries of 203
    // characters need 8120.
    RPGCalc(*this, strCount.c_str(), kTxtRpgOpMULT, strEntry.c_str(), szCounter);
    PrintfComment("%s", "Initialize user space");
    CallUserSpace(szInit, 1);
    RPGCalc(*this, "", kTxtRpgOpPARM, strEntry.c_str(), "ZZUSUB", 9, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, szCounter, "ZZUSUS", 9, 0);

    PrintfComment("%s", "Write nondeleted subfile records to user space");
    // From here on the field counts entries written, no longer characters.
    RPGCalc(*this, "", kTxtRpgOpZADD, "0", szCounter, 9, 0, 0, 0, 0, "Counter");
    GenDo(strCount.c_str(), strNumber.c_str(), 0, -1);
    GenChainFormat(strNumber.c_str(), pSubfile, kIndGridIO);
    RPGCalc(*this, "*IN95", kTxtRpgOpIFEQ, pszOn(), "");
    GenLeave();
    GenEndIfLine();
    RPGCalc(*this, RegionGenName(pGrid, kRgnRowRemoved).c_str(), kTxtRpgOpIFEQ, pszOff(), "");
    // CAT without a number of blanks keeps the trailing blanks of its first operand, so the image
    // starts right behind the full length of the program data. The reload depends on this fixed
    // position.
    RPGCalc(*this, strData.c_str(), kTxtRpgOpCAT, strImage.c_str(), kRowBuffer);
    CallUserSpace(szWrite, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", kRowBuffer);
    RPGCalc(*this, "", kTxtRpgOpADD, "1", szCounter);
    GenElseLine();
    // A removed row above the first shown moves the page up by one.
    RPGCalc(*this, strNumber.c_str(), kTxtRpgOpIFLT, strDisplay.c_str(), "");
    RPGCalc(*this, "", kTxtRpgOpSUB, "1", strDisplay.c_str());
    GenEndIfLine();
    GenEndIfLine();
    GenEndWhile();

    // May run only after the loop above, when each row to be kept is in the user space; the clear
    // empties the subfile for the reload.
    GenClearGrid(pGrid, 3);

    PrintfComment("%s", "Position user space data pointer to 1st record");
    // Writing has left the space's pointer behind the last entry, so it is set back to entry 1
    // before reading.
    CallUserSpace(szPosition, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "1", "ZZUSUP", 9, 0);

    PrintfComment("%s", "Reload subfile from user space");
    // The limit is the number of entries written, and the index is again the record number field,
    // so the kept rows are numbered from 1: out of rows 1 to 5 without 2 and 4, rows 1, 3 and 5
    // return as 1, 2 and 3.
    GenDo(szCounter, strNumber.c_str(), 0, -1);
    CallUserSpace(szRead, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", kRowBuffer);
    // The move stops at the length of the program data field, so the image behind it in the buffer
    // is left out.
    RPGCalc(*this, "", kTxtRpgOpMOVEL, kRowBuffer, strData.c_str());
    // Takes the image from behind the program data: for a row length of 100 it is 100 characters
    // from position 104, the last one being 203, the end of the entry.
    RPGCalc(*this, Decimal(iRowLength).c_str(), kTxtRpgOpSUBST,
            (std::string(kRowBuffer) + ":" + Decimal(iRowLength + 4L)).c_str(), strImage.c_str());
    // Here the second argument is 1, unlike in the loops above: the subfile has just been cleared,
    // so the rows are written as new records.
    GenGridRowUpdate(pGrid, 1, 1);
    GenEndWhile();

    PrintfComment("%s", "Reset grid info. Post removes");
    // The record count becomes the number of rows kept, and the control format's indicator follows
    // it: on for 3 rows, off when no row is left.
    RPGCalc(*this, "", kTxtRpgOpZADD, szCounter, strCount.c_str());
    RPGCalc(*this, szCounter, kTxtRpgOpIFGT, RyResText(kTxtRpgZEROS), "");
    GenSetIndicator(pControl, pGrid->pkGetElem(), 1, kIndDisplaysRcds);
    GenElseLine();
    GenSetIndicator(pControl, pGrid->pkGetElem(), 0, kIndDisplaysRcds);
    GenEndIfLine();
    WriteEmptyCommentLine();
    RPGCalcOp(*this, "", kOpENDSR, "", "");
}

// ---- Subfile position. ----

void JnRPGGeneratorBase::GenSubfilePositionCall(JnDDSRegion* pGrid, int iFunctionText)
{
    const char* kSource = m_rDialect.pszLoopSource;
    JnGenDDSPnl* pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
    RY_ASSERT(pGrid && pGrid->pkGetElem() && pFile, return);
    const int fCursor = iFunctionText == kTxtRpgSflFunctionCursor;
    // Any value but 0 is on, as for the focus statements.
    const int fFocusOption = GetDefault("RPG Generator", "Tarn450 Focus On 5250 Grid", 0) != 0;
    std::string strRow, strColumn, strOffset;
    if (fCursor) {
        strRow = FileGenName(pFile, kDspSetCursorRow);
        strColumn = FileGenName(pFile, kDspSetCursorColumn);
        // The offset is the distance of the display record from the record on top: record 12 with
        // 9 on top gives 3. Without the option the name stays blank, and the PARM line moves no
        // value into ZZSFLO.
        if (fFocusOption) {
            char szOffset[256] = "";
            pszMakeRPGName(szOffset, kNameKindWork, m_pkCurFnc->iGetNumber(), m_pkCurFnc->iNextField());
            strOffset = szOffset;
            RPGCalc(*this, RegionGenName(pGrid, kRgnDisplayRecord).c_str(), kTxtRpgOpSUB,
                    RegionGenName(pGrid, kRgnRecordOnTop).c_str(), szOffset, 5, 0);
        }
    } else {
        strRow = FileGenName(pFile, kDspCursorRow);
        strColumn = FileGenName(pFile, kDspCursorColumn);
        strOffset = RyResText(kTxtRpgZEROS);
    }
    JnPnlPoint record, first;
    pGrid->GetRecordSize(record);
    pGrid->GetPosition(first);
    JnPnlElem* pElem = pGrid->pkGetElem()->pGetElement();
    // A region whose element is missing counts as not folded, so 'Y' is passed for it.
    const int fFolded = pElem && lDDSProp(pElem, kPropFolded) != 0;
    RPGCalc(*this, "", kTxtRpgOpCALL, kPositionProgram, "", 0, -1, 0, 0, kIndCall);
    // The program takes its eight parameters by position, so the order of these PARM lines is its
    // interface and must not change.
    RPGCalc(*this, "", kTxtRpgOpPARM, RyResText(iFunctionText), "ZZSFLF", 1);
    RPGCalc(*this, "", kTxtRpgOpPARM, Decimal(record.y).c_str(), "ZZSFLS", 3, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, strOffset.c_str(), "ZZSFLO", 5, 0);
    // A name in factor 1 of PARM receives the parameter's value after the call. It is given for
    // the cursor function only; otherwise the cursor fields stay as they are.
    RPGCalc(*this, fCursor ? strRow.c_str() : "", kTxtRpgOpPARM, strRow.c_str(), "ZZSFLR", 3, 0);
    RPGCalc(*this, fCursor ? strColumn.c_str() : "", kTxtRpgOpPARM, strColumn.c_str(), "ZZSFLC", 3, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, Decimal(first.y).c_str(), "ZZSFLB", 3, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, fFolded ? "'N'" : "'Y'", "ZZSFLM", 1);
    RPGCalc(*this, "", kTxtRpgOpPARM, RegionGenName(pGrid, kRgnSubfileMode).c_str(), "ZZSFLD", 1);
}

void JnRPGGeneratorBase::GenLoopSubfilePosition(JnDDSRegion* pGrid)
{
    GenSubfilePositionCall(pGrid, kTxtRpgSflFunctionCursor);
}

// The flags are set before the update, so that the row is written back with them; later loops read
// them from the row.
void JnRPGGeneratorBase::GenLoopGridRowSteps(JnDDSRegion* pGrid)
{
    GenGridRowFlags(pGrid);
    GenGridRowUpdate(pGrid, 0, 1);
}
