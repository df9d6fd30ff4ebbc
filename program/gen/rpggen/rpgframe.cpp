// The RPG program frame: the entry parameter list and the moves between the parameters and
// the function's fields, the begin and end of a function's code and of its subroutines, the
// go-subs and exits that leave them (the exit flag carries an exit out of nested
// subroutines), the call of another function and the occurrence lines of a shared view.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"
#include "tables/rypnpids.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_fnc";

// GetMoveOpCode puts this question to both the target and the source of a move, so a type added
// here changes the operation chosen on either side.
int fIsNumericCode(int cType) { return cType == AS_BINARY || cType == AS_PACKED || cType == AS_ZONED; }

// Dates count as the numbers they hold but in an API function's own layout.
int iHostType(JnGenRPGFld* pFld)
{
    // The flag is 0 only for a field of an API function that is not the top function. A field
    // without a function gets 1, like the fields of ordinary functions.
    JnGenRPGFnc* pFnc = pFld->pkGetFnc();
    const int fDates = !pFnc || pFnc->fIsTopFunction() || !pFnc->fIsApi();
    return pFld->eGetFieldAS400Type(fDates);
}

// The panel's device file of the function when its variable is a Panel variable.
JnGenDDSPnl* pkPanelDevFile(JnGenRPGFnc* pFnc)
{
    // A null function, no device file, no variable or a variable of another class all end in null,
    // so callers need one test to skip the lines that only a panel has.
    JnGenDDSPnl* pDev = pFnc ? pFnc->pkGetDevFile() : nullptr;
    return pDev && pDev->pkGetVariable() && pDev->pkGetVariable()->eClass() == VC_Panel ? pDev : nullptr;
}
} // namespace

// Looks through the fields of the function's Environment variables by exact, case-sensitive name;
// the first match wins. Null also means that the function has no such field, and GenCallFunction
// relies on this to leave out the status lines.
JnGenRPGFld* JnRPGGeneratorBase::pkGetEnvironmentFld(JnGenRPGFnc* pFnc, const char* pszName)
{
    RY_ASSERT(pFnc && pszName, return nullptr);
    for (RyVariable* pVar : pFnc->rkGetVariables()) {
        if (pVar->eClass() != VC_Environment) continue;
        for (JnObj* pField : pVar->rFields())
            if (pField->pszGetName() && std::strcmp(pField->pszGetName(), pszName) == 0)
                return pFnc->pkGetGenFld(pVar, pField, nullptr);
    }
    return nullptr;
}

// Finds one named value of a field, such as "*Normal" of the call status, and returns it as a
// field object so that GenAssignField can use it as a source. The value belongs to no variable,
// hence the null variable in the lookup.
JnGenRPGFld* JnRPGGeneratorBase::pkGetEnvironmentValueFld(JnGenRPGFld* pField, const char* pszValue)
{
    RY_ASSERT(pField && pszValue, return nullptr);
    JnContainer<JnObj> values;
    pField->iGetValues(values);
    for (JnObj* pValue : values)
        if (pValue->pszGetName() && std::strcmp(pValue->pszGetName(), pszValue) == 0)
            return pField->pkGetFnc()->pkGetGenFld(nullptr, pValue, nullptr);
    return nullptr;
}

// Chooses the operation by the target's host type first and the source's second. Character data
// moves from the left (MOVEL), hex data goes by MOVE, and a number into a number that is no array
// goes by Z-ADD, which aligns decimals and clears the old value.
int JnRPGGeneratorBase::GetMoveOpCode(JnGenRPGFld* pFld, JnGenRPGFld* pOther)
{
    RY_ASSERT(pFld, return kTxtRpgOpMOVEL);
    const int cType = iHostType(pFld);
    if (fIsNumericCode(cType)) {
        // Without another field the target stands in for the source. Both sides are then of the
        // same type, as for the parameter moves, where a field and its parameter share one
        // definition.
        JnGenRPGFld* pFrom = pOther ? pOther : pFld;
        if (fIsNumericCode(iHostType(pFrom))) {
            if (!pFld->fIsArray()) return kTxtRpgOpZADD;
            // An array that includes fields is moved as one stretch of characters. Any other array
            // takes Z-ADD only when its implementation has operand 2 set.
            if (pFld->fIncludesFields()) return kTxtRpgOpMOVEL;
            JnRPGFldImpl* pImpl = pFld->pkGetImpl();
            return pImpl && pImpl->fIsOperandSet(2) ? kTxtRpgOpZADD : kTxtRpgOpMOVEL;
        }
        return pFrom->fIsStoredField() ? kTxtRpgOpZADD : kTxtRpgOpMOVE;
    }
    if (cType == AS_HEX) return kTxtRpgOpMOVE;
    return kTxtRpgOpMOVEL;
}

// Writes the *ENTRY parameter list, then copies each Input parameter into the function's own
// field. Name form 1 is the parameter and form 0 the function's own copy, so the moves run from 1
// to 0; GenReturnParameterMoves runs the other way.
void JnRPGGeneratorBase::GenEntryParameters(JnGenRPGFnc* pFnc)
{
    RY_ASSERT(pFnc, return);
    // The destructor puts the caller's sequence key back on each way out, the assertion returns
    // included, so the entry lines can go to their own position without moving what the caller
    // writes next.
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyCalculations, 0, kRPGPosEntry);
    char szImpl[256] = "", szName[256] = "";
    pFnc->pszGetImplName(szImpl);
    pFnc->pszGetRealName(szName);
    // Both names hold at most 255 characters and the fixed text takes 19, so the longest banner is
    // 529 characters and fits in 600.
    char szBanner[600];
    std::snprintf(szBanner, sizeof szBanner, "Entry Point for %s : %s", szImpl, szName);
    RPGBanner(*this, szBanner);
    RPGCalcOp(*this, "*ENTRY", kOpPLIST, "", "");
    // The PARM lines must follow the PLIST line directly, as RPG ties them to the list just before
    // them; the empty comment line comes only after them.
    GenVariableParms(pFnc, 1);
    WriteEmptyCommentLine();
    // With interface 1 a parameter is passed as a whole record and one move copies the structure.
    // With any other value each field is a parameter of its own and gets its own move.
    const int fWhole = iGetParameterInterface() == 1;
    for (RyVariable* pVar : pFnc->rkGetVariables()) {
        if (pVar->eClass() != VC_Input || pVar->rFields().iGetLength() == 0) continue;
        if (fWhole) {
            // A variable with several occurrences cannot be copied by a single MOVEL, which
            // reaches the current occurrence only, so GenCopyVarDS writes the copy.
            if (pVar->fIsMulti()) {
                GenCopyVarDS(pVar, 0);
                continue;
            }
            JnRPGGenVar* pRecord = pFnc->pkGetGenVar(pVar);
            RY_ASSERT(pRecord, return);
            char szParm[256] = "", szOwn[256] = "";
            RPGCalc(*this, "", kTxtRpgOpMOVEL, pRecord->pszCopyName(szParm, 1), pRecord->pszCopyName(szOwn, 0));
            continue;
        }
        for (JnObj* pField : pVar->rFields()) {
            JnGenRPGFld* pFld = pFnc->pkGetGenFld(pVar, pField, nullptr);
            RY_ASSERT(pFld, return);
            char szParm[256] = "", szOwn[256] = "";
            // The parameter is operand 1 (factor 2) and the function's field operand 2 (the
            // result). With no other field given, the field's own type decides the operation.
            RPGCalc(*this, "", GetMoveOpCode(pFld, nullptr), pFld->pszGetOperandName(szParm, 1, 1),
                    pFld->pszGetOperandName(szOwn, 2, 0));
        }
    }
}

// Copies the function's own fields back to the parameters before control returns to the caller.
// For an Input variable only the flagged fields go back; for a variable of another class all of
// them do.
void JnRPGGeneratorBase::GenReturnParameterMoves(JnGenRPGFnc* pFnc, RyVariable* pVar)
{
    RY_ASSERT(pFnc && pVar, return);
    // A copy of the list: the field objects made on the way may populate the variable again.
    JnContainer<JnObj> fields;
    // The flag is copied along with the field because the loop below decides by it which Input
    // fields are returned.
    JnIterator<JnObj> it(pVar->rFields());
    while (it.Walk()) fields.AddToTail(it.Data(), it.Flag());
    const int fInput = pVar->eClass() == VC_Input;
    JnIterator<JnObj> walk(fields);
    while (walk.Walk()) {
        JnGenRPGFld* pFld = pFnc->pkGetGenFld(pVar, walk.Data(), nullptr);
        // Leaves the loop rather than the method, so that the copied list is still flushed below.
        RY_ASSERT(pFld, break);
        if (fInput && !walk.Flag()) continue;
        JnRPGFldImpl* pImpl = pFld->pkGetImpl();
        // The lines that make the source operand reachable must stand before the move, and
        // PrepareOperand follows it; the two calls enclose the move as a pair.
        if (pImpl) pImpl->GenOperandAccess(1, 0, nullptr);
        char szOwn[256] = "", szParm[256] = "";
        RPGCalc(*this, "", GetMoveOpCode(pFld, nullptr), pFld->pszGetOperandName(szOwn, 1, 0),
                pFld->pszGetOperandName(szParm, 2, 1));
        if (pImpl) pImpl->PrepareOperand(1, nullptr);
    }
    fields.FlushElems();
}

// Opens a function: BEGSR for an internal one, the occurrence of a shared view, the exit flag set
// off, and the display-size indicators of a panel. pszSave names the field that keeps the caller's
// occurrence; GenFunctionEnd must be given the same name.
void JnRPGGeneratorBase::GenFunctionBegin(JnGenRPGFnc* pFnc, const char* pszSave)
{
    RY_ASSERT(pFnc && pszSave, return);
    WriteEmptyCommentLine();
    JnGenRPGVw* pView = pFnc->pkGetGenView();
    const int fShared = pView && pFnc->iGetViewUsers() > 1;
    char sz[256] = "";
    if (pFnc->fIsInternal()) {
        RPGCalcOp(*this, pFnc->pszGetImplName(sz), kOpBEGSR, "", "");
        if (fShared) {
            RY_ASSERT(pView->pkGetVariable(), return);
            // The current occurrence is read before it is changed, since the caller may be working
            // on another one of the same structure. With three users of the view, for example, the
            // caller's number goes to pszSave and then occurrence 3 is set.
            GenGetOccurrence(pFnc, pView->pkGetVariable(), pszSave);
            GenSetOccurrence(pFnc, pView->pkGetVariable(), pFnc->iGetViewUsers());
        }
    } else if (pFnc->fIsTopFunction() && fShared) {
        RY_ASSERT(pView->pkGetVariable(), return);
        // The top function has no caller within the program whose occurrence would have to be
        // kept, so its number is set without saving one.
        GenSetOccurrence(pFnc, pView->pkGetVariable(), pFnc->iGetViewUsers());
    }
    // Defines the flag with length 1 and clears it on each entry. An exit left on from an earlier
    // call would otherwise make the first GenGoSub test jump straight to the end.
    RPGCalc(*this, "", kTxtRpgOpMOVEL, RyResText(kTxtRpgOFF), pFnc->pszGetEFNZName(sz), 1);
    JnGenDDSPnl* pDev = pkPanelDevFile(pFnc);
    if (!pDev) return;
    // Every record format's display-size indicator, on for a panel of 27 by 132.
    auto SetAll = [&](int fOn) {
        for (JnDDSRegion* pRegion : pDev->rkGetDDSRegions()) {
            JnDDSRecFmt* pControl = pRegion->pkGetRecFmt(0);
            JnDDSRecFmt* pSubfile = pRegion->pkGetRecFmt(1);
            if (pControl) GenSetIndicator(pControl, pRegion->pkGetElem(), fOn, kIndSet132);
            // A region can return the same format for both kinds; the comparison avoids writing
            // its indicator twice.
            if (pSubfile && pSubfile != pControl) GenSetIndicator(pSubfile, pRegion->pkGetElem(), fOn, kIndSet132);
        }
    };
    if (lDDSProp(pDev->pkGetRootElem(), kPropWideScreen) == 1) {
        SetAll(1);
    } else if (pDev->fIsWindow()) {
        // A window's size is not known until the program runs, so both cases are written and
        // YYDNRW decides: 27 rows turn YY132C and the indicators on, any other number turns them
        // off. The lines go to the function's begin position, and the saved key brings the writer
        // back afterwards.
        JnRPGSavedKey key(*this);
        SetSeqKey(kRPGKeyCalculations, static_cast<uint32_t>(pFnc->iGetNumber()), kRPGPosBegin);
        RPGCalc(*this, "YYDNRW", kTxtRpgOpIFEQ, "27", "");
        RPGCalc(*this, "", kTxtRpgOpMOVEL, RyResText(kTxtRpgON), "YY132C", 1);
        SetAll(1);
        GenElseLine();
        RPGCalc(*this, "", kTxtRpgOpMOVEL, RyResText(kTxtRpgOFF), "YY132C", 1);
        SetAll(0);
        GenEndIfLine();
        WriteEmptyCommentLine();
    } else {
        SetAll(0);
    }
}

// Closes what GenFunctionBegin opened. An internal function ends in its exit tag, the restored
// occurrence and ENDSR; an external one gets the call of the exit subroutine, unless
// GenExitFunction has already written one.
void JnRPGGeneratorBase::GenFunctionEnd(JnGenRPGFnc* pFnc, const char* pszSave)
{
    RY_ASSERT(pFnc && pszSave, return);
    if (pFnc->fIsInternal()) {
        WriteEmptyCommentLine();
        char sz[256] = "";
        // The tag stands before the occurrence is restored, so an exit that jumps here by GOTO
        // also gives the caller its occurrence back. Behind the restore, the caller would go on
        // with this function's record.
        RPGCalcOp(*this, pFnc->pszGetFNEZName(sz), kOpTAG, "", "");
        JnGenRPGVw* pView = pFnc->pkGetGenView();
        if (pView && pFnc->iGetViewUsers() > 1 && pView->pkGetVariable())
            GenSetOccurrenceFrom(pFnc, pView->pkGetVariable(), pszSave);
        RPGCalcOp(*this, "", kOpENDSR, "", "");
    } else if (pFnc->fIsExternal() && !m_fExitCalled) {
        GenExitFunction(pFnc);
    }
    WriteEmptyCommentLine();
}

// Opens a subroutine and, for a panel function, saves the state that a display inside it could
// change. GenSubroutineEnd must get the same entry, because the pairs of attribute and copy are
// kept there.
void JnRPGGeneratorBase::GenSubroutineBegin(JnRPGNamedEntry* pEntry)
{
    RY_ASSERT(pEntry, return);
    WriteEmptyCommentLine();
    RPGCalcOp(*this, pEntry->strGenName.c_str(), kOpBEGSR, "", "");
    JnGenDDSPnl* pDev = pkPanelDevFile(m_pkCurFnc);
    if (!pDev) return;
    // A nested display inside the subroutine keeps the outer grid events.
    if (fHasGridSelectorEvents()) GenSaveGridEvents(1);
    // And the attribute byte of each field element, in a work field of the function per
    // subroutine and element: subroutines do not recurse, so one copy each is enough.
    pEntry->savedAttributes.clear();
    // The pairs are collected anew each time, so the end restores exactly the fields saved by this
    // begin.
    char szAttribute[256] = "", szCopy[256] = "";
    for (JnDDSRegion* pRegion : pDev->rkGetDDSRegions()) {
        JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(1);
        if (!pFormat) continue;
        for (JnRPGDDSFld* pField : pFormat->rkGetFields()) {
            if (!pField->pGetGenPnlElem() || !*pField->pszGetAttributeName(szAttribute)) continue;
            // iNextField gives each copy its own number within the function, so copies of
            // different subroutines do not share a field. The move's length of 1 also defines the
            // copy.
            pszMakeRPGName(szCopy, 11, m_pkCurFnc->iGetNumber(), m_pkCurFnc->iNextField());
            pEntry->savedAttributes.emplace_back(szAttribute, szCopy);
            RPGCalc(*this, "", kTxtRpgOpMOVEL, szAttribute, szCopy, 1);
        }
    }
}

void JnRPGGeneratorBase::GenSubroutineEnd(JnRPGNamedEntry* pEntry)
{
    RY_ASSERT(pEntry && m_pkCurFnc, return);
    WriteEmptyCommentLine();
    char sz[256] = "";
    // Exits jump to this tag, and it stands ahead of the restoring moves so that they run on a
    // normal end and on an exit alike.
    RPGCalcOp(*this, m_pkCurFnc->pszGetFNEZName(sz), kOpTAG, "", "");
    if (pkPanelDevFile(m_pkCurFnc)) {
        for (const auto& [strAttribute, strCopy] : pEntry->savedAttributes)
            RPGCalc(*this, "", kTxtRpgOpMOVEL, strCopy.c_str(), strAttribute.c_str());
        if (fHasGridSelectorEvents()) GenSaveGridEvents(0);
    }
    RPGCalcOp(*this, "", kOpENDSR, "", "");
    WriteEmptyCommentLine();
}

// Writes the subroutine call and, behind it, the tests that carry an exit further out. RPG's GOTO
// leaves only the subroutine it stands in, so each level looks at the exit flag after the call and
// jumps to its own end.
void JnRPGGeneratorBase::GenGoSub(JnGenRPGFnc* pFnc, const char* pszName)
{
    WriteEmptyCommentLine();
    RY_ASSERT(pFnc && pszName, return);
    JnRPGNamedEntry* pEntry = pFnc->pkFindNamedEntry(pszName);
    RY_ASSERT(pEntry, return);
    GenExecuteSubroutine(pEntry->strGenName.c_str());
    char szFlag[256] = "", szTag[256] = "";
    pFnc->pszGetEFNZName(szFlag);
    // Inside a subroutine any value but OFF jumps to its end tag, so both ON and the 'P' value
    // travel outwards. In the function's main code ON goes to the function's end, while 'P' is
    // left to the panel test below.
    const int fInSubroutines = pFnc->fInSubroutines();
    if (pFnc->fIsInternal()) {
        if (fInSubroutines)
            RPGCalc(*this, szFlag, kTxtRpgOpIFNE, RyResText(kTxtRpgOFF), "");
        else
            RPGCalc(*this, szFlag, kTxtRpgOpIFEQ, RyResText(kTxtRpgON), "");
        RPGCalc(*this, "", kTxtRpgOpGOTO, pFnc->pszGetFNEZName(szTag), "");
        GenEndIfLine();
        // The IFNE test above has already covered 'P', so a second test would add nothing here.
        if (fInSubroutines) return;
    }
    if (pkPanelDevFile(pFnc)) {
        RPGCalc(*this, szFlag, kTxtRpgOpIFEQ, kExitFlagOn, "");
        // In a subroutine 'P' also leaves by the end tag, to be tested again one level up. In the
        // main code it goes to a separate tag, built from kind 39 and the function's number.
        if (fInSubroutines)
            pFnc->pszGetFNEZName(szTag);
        else
            pszMakeRPGName(szTag, 39, pFnc->iGetNumber(), 0);
        RPGCalc(*this, "", kTxtRpgOpGOTO, szTag, "");
        GenEndIfLine();
    }
}

// In an internal function the flag is set only inside subroutines, where the go-subs above have to
// see it; from the main code the GOTO reaches the end at once. An external function leaves through
// the YEXIT subroutine.
void JnRPGGeneratorBase::GenExitFunction(JnGenRPGFnc* pFnc)
{
    RY_ASSERT(pFnc, return);
    if (pFnc->fIsInternal()) {
        char sz[256] = "";
        if (pFnc->fInSubroutines()) RPGCalc(*this, "", kTxtRpgOpMOVEL, RyResText(kTxtRpgON), pFnc->pszGetEFNZName(sz));
        RPGCalc(*this, "", kTxtRpgOpGOTO, pFnc->pszGetFNEZName(sz), "");
        return;
    }
    GenExecuteSubroutine(kExitSubroutine);
    // GenFunctionEnd reads this and writes no second exit call.
    m_fExitCalled = 1;
}

// Writes a call with its status handling: call status to *Normal, the call itself, the error
// status if it failed, and last the called function's returning status into the caller's field.
// Each status step is left out when a function lacks the field.
void JnRPGGeneratorBase::GenCallFunction(JnGenRPGFnc* pCalling, JnGenRPGFnc* pCalled)
{
    RY_ASSERT(pCalling && pCalled, return);
    JnGenRPGFld* pCallStatus = pkGetEnvironmentFld(pCalling, "*Call status");
    // Set before the call, because the line after it only overwrites the status on an error;
    // without this a failure of an earlier call would still show.
    if (pCallStatus)
        if (JnGenRPGFld* pNormal = pkGetEnvironmentValueFld(pCallStatus, "*Normal"))
            GenAssignField(pCallStatus, pNormal, 1, 0);
    WriteEmptyCommentLine();
    char sz[256] = "";
    if (pCalled->fIsExternal()) {
        char szProgram[256] = "";
        // Indicator 99 stands in positions 56-57, the error indicator of CALL. A failed call turns
        // it on and the program goes on, instead of running into RPG's default error handling.
        RPGCalc(*this, "", kTxtRpgOpCALL, pCalled->pszGetPName(szProgram), "", 0, -1, 0, 99, 0);
        // The called program's interface is declared by its first names.
        GenVariableParms(pCalled, 0);
        WriteEmptyCommentLine();
        if (pCallStatus && pkGetEnvironmentValueFld(pCallStatus, "*Error")) {
            JnRPGFldImpl* pImpl = pCallStatus->pkGetImpl();
            if (pImpl) pImpl->GenOperandAccess(2, 0, nullptr);
            // Conditioned on indicator 99: only after a failed call does YYPSTS go into the call
            // status. A successful call leaves *Normal there.
            GenCondCalcSpec(99, 0, RyResText(kTxtRpgOpMOVEL), "YYPSTS", pCallStatus->pszGetOperandName(sz, 2, 0),
                            nullptr);
            if (pImpl) pImpl->PrepareOperand(0, nullptr);
        }
    } else if (pCalled->fIsInternal()) {
        GenExecuteSubroutine(pCalled->pszGetImplName(sz));
    }
    JnGenRPGFld* pReturned = pkGetEnvironmentFld(pCalling, RyResText(kTxtRpgReturnedStatus));
    // The called function is searched only when the caller has a field to receive the status.
    JnGenRPGFld* pReturning = pReturned ? pkGetEnvironmentFld(pCalled, "*Returning status") : nullptr;
    if (pReturned && pReturning) GenAssignField(pReturned, pReturning, 1, 0);
}

// ---- Occurrences. ----

namespace {
// The first data structure name of the variable's record; "" after the assertion.
const char* pszOccurrenceDS(JnGenRPGFnc* pFnc, RyVariable* pVar, char* pszBuf)
{
    *pszBuf = '\0';
    // A failed assertion leaves the buffer empty, and the three writers below take the empty name
    // as a sign to write no line.
    RY_ASSERT(pFnc && pVar, return pszBuf);
    JnRPGGenVar* pRecord = pFnc->pkGetGenVar(pVar);
    RY_ASSERT(pRecord, return pszBuf);
    return pRecord->pszCopyName(pszBuf, 0);
}
} // namespace

// Makes occurrence iNumber current. A value in factor 1 of the operation sets the occurrence; the
// blank result field means that the former number is not kept.
void JnRPGGeneratorBase::GenSetOccurrence(JnGenRPGFnc* pFnc, RyVariable* pVar, int iNumber)
{
    char szDS[256];
    if (!*pszOccurrenceDS(pFnc, pVar, szDS)) return;
    char szNumber[32];
    std::snprintf(szNumber, sizeof szNumber, "%d", iNumber);
    RPGCalc(*this, szNumber, m_rDialect.iOccurOp, szDS, "");
}

// Like GenSetOccurrence, but the number comes from a field at run time, which GenFunctionEnd needs
// to return to the caller's occurrence.
void JnRPGGeneratorBase::GenSetOccurrenceFrom(JnGenRPGFnc* pFnc, RyVariable* pVar, const char* pszField)
{
    char szDS[256];
    if (!*pszOccurrenceDS(pFnc, pVar, szDS)) return;
    RPGCalc(*this, pszField, m_rDialect.iOccurOp, szDS, "");
}

// With factor 1 blank the operation changes nothing and puts the current occurrence number into
// pszField. The line also defines that field, with 4 digits and no decimals.
void JnRPGGeneratorBase::GenGetOccurrence(JnGenRPGFnc* pFnc, RyVariable* pVar, const char* pszField)
{
    char szDS[256];
    if (!*pszOccurrenceDS(pFnc, pVar, szDS)) return;
    RPGCalc(*this, "", m_rDialect.iOccurOp, szDS, pszField, 4, 0);
}
