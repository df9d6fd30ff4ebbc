// The control states of a 5250 panel in an RPG or RPG IV program: the Set State statement, the
// panel-wide and region-wide state changes, the out-of-line subroutine of each region that
// applies the states asked of it (visibility indicators, protection, display attribute bytes,
// event enable flags), and the moves of attribute bytes out of the program's attribute table.
// Every property read in another state is followed by the element's return to state 1.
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
#include "panel/data/jnpnlelem.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/panel/rypanelelement.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/rpggen.h"
#include "tables/rypnpids.h"

#include <cstdio>
#include <string>

namespace {
// The state writers return 1 when all went well, also when there was nothing to write. A broken
// precondition returns this number, and callers treat any result other than 1 as a failure to pass
// on or report.
constexpr int kInternalFailure = 10265;

constexpr int kNameKindStateSubr = 4;
constexpr int kNameKindStateTag = 5;
// The purpose tells GenSetIndicator which of an element's indicators is meant, the one for its
// visibility or the one for its event.
constexpr int kPurposeVisible = 5;
constexpr int kPurposeEventEnabled = 11;
constexpr int kTypeRegion = 3;
constexpr int kTypeMenuItem = 25;
constexpr int kTypeKeyMap = 46;
constexpr int kTypeGridColumn = 48;
// The state subroutines stand among the program's own subroutines.
constexpr uint32_t kStateSubroutine = 0xFFF7;
// These two program fields are the parameters of the state subroutines. XXSID holds the number of
// the wanted state and XXFID the number of the field to change, where zero means the whole region.
// Both have to be filled before the EXSR.
constexpr char kStateId[] = "XXSID";
constexpr char kFieldId[] = "XXFID";
constexpr char kAttributeTable[] = "ZZAT";

const char* pszZeros() { return RyResText(kTxtRpgZEROS); }
const char* pszOn() { return RyResText(kTxtRpgON); }
const char* pszOff() { return RyResText(kTxtRpgOFF); }

std::string Decimal(long l)
{
    char sz[32] = "";
    std::snprintf(sz, sizeof sz, "%ld", l);
    return sz;
}

// The region's state subroutine and its end tag, numbered by its function and its region.
std::string StateName(JnDDSRegion* pRegion, int iKind)
{
    char sz[256] = "";
    JnGenRPGFnc* pFnc = pRegion->pkGetFnc();
    return pszMakeRPGName(sz, iKind, pFnc ? pFnc->iGetNumber() : 0, pRegion->iGetRegionNumber());
}

// The element and those below it in a state; state 1 again when it goes.
class JnInState {
public:
    JnInState(JnPnlElem* pElem, int iState) : m_pElem(pElem)
    {
        // The second argument extends the change to the elements below, so that a child's property
        // is read in the same state as its parent's.
        if (m_pElem) m_pElem->SetState(iState, 1);
    }
    ~JnInState()
    {
        // This goes back to state 1, not to the state found at construction. An element that was
        // in state 3 before is in state 1 afterwards, so a scope inside another state ends that
        // state for its element.
        if (m_pElem) m_pElem->SetState(1, 1);
    }
    // A copy would put the element back to state 1 when the first of the two goes, while the other
    // still relies on its state.
    JnInState(const JnInState&) = delete;
    JnInState& operator=(const JnInState&) = delete;

private:
    JnPnlElem* m_pElem;
};

const char* pszObjName(JnObj* p) { return p && p->pszGetName() ? p->pszGetName() : ""; }

std::string ElemName(JnPnlElem* pElem)
{
    char sz[256] = "";
    return pElem ? pElem->pszGetName(sz, PN_SIMPLE) : "";
}

// The one-character attribute field of a field: its screen name in a grid, its "G" name
// elsewhere.
std::string FieldAttribute(JnRPGDDSFld* pField)
{
    char sz[256] = "";
    return pField->pszGetAttributeName(sz);
}

// A text's: its raw name in a grid unless it is a column heading, else its "G" name.
std::string TextAttribute(JnDDSText* pText)
{
    char sz[256] = "";
    JnDDSRegion* pRegion = pText->pkGetFormat() ? pText->pkGetFormat()->pkGetRegion() : nullptr;
    // Rows of a grid carry the attribute under the raw name; a column heading stands outside the
    // rows and is named like any text outside a grid.
    if (pRegion && pRegion->fIsSubfile() && pText->iGetKind() != kTextHeading) return pText->pszGetRawName(sz, 0);
    return pText->pszGetName(sz, 0);
}

int fIsPrinterRegion(JnDDSRegion* pRegion) { return pRegion && pRegion->fIsReportVariable(); }
} // namespace

JnControlState* JnRPGGeneratorBase::pkGetDefaultControlState()
{
    // State 1 is the default, and it is looked up by its number, not by its place in the list. The
    // result is null without metadata or when no state has that number, so callers check it.
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return nullptr;
    for (int i = 0; i < pMeta->ControlStates().Count(); ++i)
        if (JnControlState* p = pMeta->ControlStates().At(i); p && p->iGetID() == 1) return p;
    return nullptr;
}

// Sorts the statement by its target. No target changes the whole panel, a panel element changes
// the flags of one event in line, and a variable calls the state subroutine of its region, for one
// field when the token names an object.
int JnRPGGeneratorBase::GenSetState(JnADBlock* pBlock)
{
    const char* kSource = m_rDialect.pszStateSource;
    JnADParameter* pFirst = pBlock ? pkGetInstructionToken(1, pBlock) : nullptr;
    RY_ASSERT(pFirst, return kInternalFailure);
    JnADParameter* pSecond = pkGetInstructionToken(2, pBlock);
    // As the statement is typed and stored its target may come first: the token that names a
    // state gives the state; a target named alone takes the default state.
    if (pSecond && !pFirst->pkGetSysCtrlState() && pSecond->pkGetSysCtrlState()) std::swap(pFirst, pSecond);
    // A lone target is used as both tokens. The equality test below then finds no state, so iState
    // falls back to 1. A lone state leaves pSecond null and goes to the panel-wide change.
    if (!pSecond && !pFirst->pkGetSysCtrlState() && (pFirst->fHasVariable() || pFirst->rPanelElement().pkKey()))
        pSecond = pFirst;
    JnControlState* pState = pSecond == pFirst ? nullptr : pFirst->pkGetSysCtrlState();
    const int iState = pState ? pState->iGetID() : 1;
    if (!pSecond) return GenSetPanelState(pState);
    if (RyPanelElementKey* pKey = pSecond->rPanelElement().pkKey()) {
        JnGenDDSPnl* pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
        RY_ASSERT(pFile, return kInternalFailure);
        JnGenPnlElem* pEvent = pFile->pkFindEventElem(pKey->pszGetBaseName());
        // An event the panel lacks changes no flag.
        if (!pEvent) return 1;
        // An event can be raised by function keys and by values, so both kinds of flag are
        // changed. The keys come first, and a failure there stops before any value flag is
        // written.
        const int iResult = GenKeyEventStates(iState, pEvent, nullptr);
        if (iResult != 1) return iResult;
        return GenValueEventStates(iState, pEvent, nullptr, nullptr);
    }
    RY_ASSERT(pSecond->fHasVariable() && pSecond->pkGetVar(), return kInternalFailure);
    if (!pState) pState = pkGetDefaultControlState();
    RY_ASSERT(pState, return kInternalFailure);
    // A variable without region gets its warning and no line.
    JnDDSRegion* pRegion = pkGetStateRegion(pSecond->pkGetVar());
    if (!pRegion) return 1;
    // GenRegionState fills only XXFID before its EXSR, so the state number has to be moved into
    // XXSID here, ahead of it.
    GenZeroAddNumber(iState, kStateId, 5, 0, nullptr);
    return GenRegionState(pState, pRegion, pSecond->pobjGetObject());
}

int JnRPGGeneratorBase::GenSetPanelState(JnControlState* pState)
{
    JnGenDDSPnl* pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
    return GenSetFileState(pState, pFile);
}

int JnRPGGeneratorBase::GenSetFileState(JnControlState* pState, JnGenDDSPnl* pFile)
{
    const char* kSource = m_rDialect.pszStateSource;
    if (!pState) pState = pkGetDefaultControlState();
    RY_ASSERT(pState && pFile, return kInternalFailure);
    // The state number is moved once, ahead of the loop, and serves the subroutine calls of all
    // regions. Values need no separate call here, because each region's subroutine sets their
    // flags itself.
    GenZeroAddNumber(pState->iGetID(), kStateId, 5, 0, nullptr);
    for (JnDDSRegion* pRegion : pFile->rkGetDDSRegions()) {
        // A region without a variable has no state of its own to set and is passed over.
        if (!pRegion->pkGetVariable()) continue;
        const int iResult = GenRegionState(pState, pRegion, nullptr);
        if (iResult != 1) {
            PrintfComment("%s", "Error on set panel");
            return iResult;
        }
    }
    // Key events belong to a panel only; a report's file, whose variable has another class, ends
    // here with success.
    if (pFile->pkGetVariable() && pFile->pkGetVariable()->eClass() == VC_Panel)
        return GenKeyEventStates(pState->iGetID(), nullptr, pFile);
    return 1;
}

int JnRPGGeneratorBase::GenSetRegionState(JnControlState* pState, RyVariable* pVar, JnObj* pField)
{
    const char* kSource = m_rDialect.pszStateSource;
    RY_ASSERT(pState && pVar, return kInternalFailure);
    JnDDSRegion* pRegion = pkGetStateRegion(pVar);
    return pRegion ? GenRegionState(pState, pRegion, pField) : 1;
}

JnDDSRegion* JnRPGGeneratorBase::pkGetStateRegion(RyVariable* pVar)
{
    JnDDSRegion* pRegion = nullptr;
    // The current function's own display file is searched first, so its region wins when another
    // device file knows the same variable. The other files follow in list order, and the first
    // match ends the search.
    if (JnGenDDSPnl* pOwn = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr)
        pRegion = pOwn->pkFindRegionOfVariable(pVar);
    // A printed variable's region is its report's.
    for (JnGenObj* pEntry : m_DevFiles) {
        if (pRegion) break;
        pRegion = static_cast<JnGenDDSPnl*>(pEntry)->pkFindRegionOfVariable(pVar);
    }
    // The warning is given here, so callers take a null result as nothing to write and still
    // return 1.
    if (!pRegion) WarnRegionNotExists(pVar->pszName());
    return pRegion;
}

// Writes the call of a region's state subroutine. XXSID must already hold the state number in the
// generated program, as only XXFID is set here. A null pField sets XXFID to zero and so asks for
// the whole region.
int JnRPGGeneratorBase::GenRegionState(JnControlState* pState, JnDDSRegion* pRegion, JnObj* pField)
{
    const char* kSource = m_rDialect.pszStateSource;
    // A base region gets no state subroutine from GenRegionStateSubr either, so a call would have
    // no target.
    if (pRegion->fIsBase()) return 1;
    RY_ASSERT(pRegion->pkGetRecFmt(0) && pRegion->pkGetRecFmt(1), return kInternalFailure);
    // Registering the state is what gives it a branch in the subroutine, since GenRegionStateSubr
    // loops over these entries. The subroutine therefore has to be written after the statements
    // that ask for states; a state registered later would match no branch.
    pRegion->AddStateEntry(pState);
    if (pField) {
        RyVariable* pVar = pRegion->pkGetVariable();
        JnGenRPGFld* pFld = pkGetGenFld(pVar, pField, nullptr);
        RY_ASSERT(pFld, return kInternalFailure);
        JnRPGDDSFld* pScreen = pFld->pkGetScreenFld();
        // A field known to the program but not shown on the screen leaves a comment line and no
        // call; this counts as success.
        if (!pScreen) {
            PrintfComment("DDS Field %s<%s> does not exist", pVar ? pVar->pszName() : "", pszObjName(pField));
            return 1;
        }
        // The same number is compared in GenFieldState, where a field also answers to the numbers
        // of its parents.
        GenZeroAddNumber(pScreen->iGetNumber(), kFieldId, 5, 0, nullptr);
    } else {
        RPGCalc(*this, "", kTxtRpgOpZADD, pszZeros(), kFieldId, 5, 0);
    }
    RPGCalc(*this, "", kTxtRpgOpEXSR, StateName(pRegion, kNameKindStateSubr).c_str(), "");
    return 1;
}

// Sets the event indicators of the keys in line. Whether a key is disabled in the state is decided
// now, during generation, so the program only gets a fixed on or off for each key. A null pEvent
// takes every bound event, and a null pFile means the current function's display file.
int JnRPGGeneratorBase::GenKeyEventStates(int iState, JnGenPnlElem* pEvent, JnGenDDSPnl* pFile)
{
    const char* kSource = m_rDialect.pszStateSource;
    if (!pFile) pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
    RY_ASSERT(pFile && pFile->pkGetFnc(), return kInternalFailure);
    JnPnlElem* pRoot = pFile->pkGetRootElem();
    RY_ASSERT(pRoot, return kInternalFailure);
    JnPnlElem* pMap = pRoot->pkGetElementByType(static_cast<PElemType>(kTypeKeyMap));
    if (!pMap) return 1;
    JnDDSRecFmt* pFormat = pFile->pkGetFirstRecFmt();
    RY_ASSERT(pFormat, return kInternalFailure);
    JnContainer<JnPnlElem> bindings;
    pMap->pkGetAllElements(bindings);
    for (JnPnlElem* pBinding : bindings) {
        JnPnlElem* pBound = pBinding->pkGetIdProperty(kPropKeyTarget);
        // A key bound to a menu item stands for the event of that item, so the search goes one
        // step further. A binding that leads to no event is skipped below.
        if (pBound && pBound->eGetType() == kTypeMenuItem) pBound = pBound->pkGetIdProperty(kPropEvent);
        JnGenPnlElem* pBoundElem = pBound ? pFile->pkGetGenPnlElem(pBound) : nullptr;
        if (!pBoundElem) continue;
        JnGenPnlElem* pKey = pFile->pkGetGenPnlElem(pBinding);
        RY_ASSERT(pKey, return kInternalFailure);
        // Events are matched by number, and the loop goes on after a match because several keys
        // may raise the same event.
        if (pEvent && pBoundElem->iGetId() != pEvent->iGetId()) continue;
        int fDisabled = 0;
        {
            // The inner block ends the state before any line is written, so the names and the
            // indicator below are worked out in state 1 again.
            JnInState state(pBinding, iState);
            fDisabled = lDDSProp(pBinding, kPropDisabled) == 1;
        }
        PrintfComment(fDisabled ? "Set event disabled %s - %s\n" : "Set event enabled  %s - %s\n",
                      pKey->pszGetCommentText(), pBoundElem->pszGetCommentText());
        GenSetIndicator(pFormat, pKey, !fDisabled, kPurposeEventEnabled);
    }
    bindings.FlushElems();
    return 1;
}

// The counterpart of GenKeyEventStates for events raised by field values. Each value entry has a
// one-character flag field in the program instead of an indicator. A null pRegion takes all
// regions of the file and a null pEvent all events.
int JnRPGGeneratorBase::GenValueEventStates(int iState, JnGenPnlElem* pEvent, JnDDSRegion* pRegion, JnGenDDSPnl* pFile)
{
    const char* kSource = m_rDialect.pszStateSource;
    if (!pFile) pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
    RY_ASSERT(pFile && pFile->pkGetFnc() && pFile->pkGetRootElem(), return kInternalFailure);
    RY_ASSERT(!pRegion || pRegion->pobjGetObject(), return kInternalFailure);
    if (!pFile->fHasValues()) return 1;
    for (JnDDSRegion* pOther : pFile->rkGetDDSRegions()) {
        if (pRegion && pOther != pRegion) continue;
        JnContainer<JnDDSValueEntry>* pEntries = pOther->pGetValueEntries();
        if (!pOther->fHasValues() || !pEntries) continue;
        for (JnDDSValueEntry* pEntry : *pEntries) {
            // An entry lacking either element has no event to switch or no property to read.
            if (!pEntry->pEventElem || !pEntry->pValueElem) continue;
            if (pEvent && pEntry->pEventElem->iGetId() != pEvent->iGetId()) continue;
            int fDisabled = 0;
            {
                JnInState state(pEntry->pValueElem->pGetElement(), iState);
                fDisabled = lDDSProp(pEntry->pValueElem->pGetElement(), kPropDisabled) == 1;
            }
            PrintfComment(fDisabled ? "Set event disabled %s - %s\n" : "Set event enabled  %s - %s\n",
                          pszObjName(pEntry->pValue), pEntry->pEventElem->pszGetCommentText());
            RPGCalc(*this, "", kTxtRpgOpMOVEL, fDisabled ? pszOff() : pszOn(), pEntry->strName.c_str(), 1);
        }
    }
    return 1;
}

// Writes the subroutine that GenRegionState calls. Each registered state gets an IF on XXSID;
// inside it comes first a part for the whole region, under XXFID zero, and then the fields, each
// testing XXFID for itself. A region no statement asked for still gets the subroutine, with an
// empty body.
void JnRPGGeneratorBase::GenRegionStateSubr(JnDDSRegion* pRegion)
{
    const char* kSource = m_rDialect.pszStateSource;
    if (!pRegion || pRegion->fIsBase()) return;
    RY_ASSERT(pRegion->pkGetElem() && pRegion->pkGetFnc(), return);
    JnDDSRecFmt* pSubfile = pRegion->pkGetRecFmt(1);
    JnDDSRecFmt* pControl = pRegion->pkGetRecFmt(0);
    RY_ASSERT(pSubfile && pControl, return);
    JnPnlElem* pElem = pRegion->pkGetElem()->pGetElement();
    const int fGrid = pRegion->fIsSubfile();
    const int fPrinter = fIsPrinterRegion(pRegion);
    RyVariable* pVar = pRegion->pkGetVariable();
    const std::string strTag = StateName(pRegion, kNameKindStateTag);

    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyCalculations, kStateSubroutine, kRPGPosBody);
    char szRegion[256] = "";
    char szBanner[300] = "";
    std::snprintf(szBanner, sizeof szBanner, "Region '%s' set state", pRegion->pszGetName(szRegion));
    RPGBanner(*this, szBanner);
    RPGCalcOp(*this, StateName(pRegion, kNameKindStateSubr).c_str(), kOpBEGSR, "", "");
    WriteEmptyCommentLine();

    for (void* pEntry : pRegion->rkGetStateEntries()) {
        auto* pState = static_cast<JnControlState*>(pEntry);
        const std::string strId = Decimal(pState->iGetID());
        RPGCalc(*this, kStateId, kTxtRpgOpIFEQ, strId.c_str(), "");
        // The region and all below it stay in this state while its branch is written, as
        // fGenVisibility and the attribute lookups read the properties as they stand. The next
        // round sets its own state, and the end of the method returns to 1.
        if (pElem) pElem->SetState(pState->iGetID(), 1);
        PrintfComment("Set Panel Properties for STATE: %s", pState->pszGetName());
        RPGCalc(*this, kFieldId, kTxtRpgOpIFEQ, pszZeros(), "");
        GenValueEventStates(pState->iGetID(), nullptr, pRegion, pRegion->pkGetPanel());
        // Visibility of the region belongs to the control format, while its texts and fields come
        // from the subfile format. A text that fails ends only this loop, and the branch is still
        // completed.
        if (fGenVisibility(pControl, pRegion->pkGetElem())) {
            for (JnDDSText* pText : pSubfile->rkGetTexts())
                if (GenTextState(pText) != 1) {
                    PrintfComment("%s", "Error on set region");
                    break;
                }
        } else if (!fPrinter) {
            // Hidden in this state: its fields protected, the rest passed over at run time.
            for (JnRPGDDSFld* pField : pSubfile->rkGetFields()) {
                if (!pField->pGetGenPnlElem()) continue;
                PrintfComment("%s/%s", pVar ? pVar->pszName() : "", pszObjName(pField->pobjGetRealObject()));
                GenProtectField(pField);
            }
            // The jump stands inside the test for XXFID zero. A request for one field of a hidden
            // region therefore goes past it and is still carried out.
            RPGCalc(*this, "", kTxtRpgOpGOTO, strTag.c_str(), "");
        }
        // Closes the IF on XXFID. The IF on XXSID stays open until the end of the round.
        GenEndIfLine();
        WriteEmptyCommentLine();
        if (fGrid) {
            // The row attributes of a grid are set when rows have been written or a page loop is
            // running. With a count of 3 the first pass applies; with a count of 0 and the loop
            // flag off, the ELSE sets the column headings instead.
            RPGCalc(*this, RegionGenName(pRegion, kRgnRecordCount).c_str(), kTxtRpgOpIFGT, pszZeros(), "");
            RPGCalc(*this, RegionGenName(pRegion, kRgnPageLoop).c_str(), kTxtRpgOpOREQ, pszOn(), "");
        }
        for (JnRPGDDSFld* pField : pSubfile->rkGetFields()) {
            GenFieldState(pField, 0);
            WriteEmptyCommentLine();
        }
        if (fGrid) {
            GenElseLine();
            for (JnRPGDDSFld* pField : pSubfile->rkGetFields()) {
                GenFieldState(pField, 1);
                WriteEmptyCommentLine();
            }
            GenEndIfLine();
        }
        GenEndIfLine();
    }
    WriteEmptyCommentLine();
    // The target of the jumps for hidden regions. It stands after all the state branches, so a
    // jump leaves the whole subroutine.
    RPGCalcOp(*this, strTag.c_str(), kOpTAG, "", "");
    RPGCalcOp(*this, "", kOpENDSR, "", "");
    if (pElem) pElem->SetState(1, 1);
}

// Writes the visibility indicator where one is needed and returns whether the element is shown in
// its current state. Callers use the result to decide between setting attributes and protecting
// the field, so the element must be in the wanted state before the call.
int JnRPGGeneratorBase::fGenVisibility(JnDDSRecFmt* pFormat, JnGenPnlElem* pElem)
{
    const char* kSource = m_rDialect.pszStateSource;
    JnDDSRegion* pRegion = pFormat ? pFormat->pkGetRegion() : nullptr;
    RY_ASSERT(pElem && pRegion, return 0);
    PrintfComment("%s/%s", ElemName(pElem->pGetParent()).c_str(), ElemName(pElem->pGetElement()).c_str());
    const int eType = static_cast<int>(pElem->eGetType());
    // Inside a grid only columns and the region itself have a visibility of their own; other
    // elements count as shown and get no indicator.
    if (pRegion->fIsSubfile() && eType != kTypeGridColumn && eType != kTypeRegion) return 1;
    if (eType != kTypeRegion) {
        // An element that never changes needs no indicator line. One shown in state 1 and hidden
        // in state 2 gets a line in both branches, because the program may come from either state.
        // A region skips this shortcut and always gets its line.
        if (pElem->fVisibleInAllStates(1)) return 1;
        if (pElem->fVisibleInAllStates(0)) return 0;
    }
    if (pElem->fIsVisible()) {
        PrintfComment("    %s", "Set to Visible");
        GenSetIndicator(pFormat, pElem, 1, kPurposeVisible);
        return 1;
    }
    PrintfComment("    %s", "Set to Not Visible");
    GenSetIndicator(pFormat, pElem, 0, kPurposeVisible);
    return 0;
}

int JnRPGGeneratorBase::GenFieldState(JnRPGDDSFld* pField, int fSecondPass)
{
    const char* kSource = m_rDialect.pszStateSource;
    JnDDSRecFmt* pFormat = pField ? pField->pGetFormat() : nullptr;
    JnDDSRegion* pRegion = pFormat ? pFormat->pkGetRegion() : nullptr;
    RY_ASSERT(pRegion, return kInternalFailure);
    RPGCalc(*this, kFieldId, kTxtRpgOpIFEQ, pszZeros(), "");
    // The field is changed for a request for zero, for itself or for any of its parents. A field
    // numbered 12 in a structure numbered 10 tests XXFID for 0, 12 and 10, so naming the structure
    // reaches all its fields.
    for (JnGenRPGFld* p = pField; p; p = p->pGetParent())
        RPGCalc(*this, kFieldId, kTxtRpgOpOREQ, Decimal(p->iGetNumber()).c_str(), "");
    // The second pass is for column headings only; the field's own indicators and attributes
    // belong to the first.
    if (!fSecondPass)
        if (JnGenPnlElem* pElem = pField->pGetDataGenPnlElem()) {
            if (fIsPrinterRegion(pRegion)) {
                if (fGenVisibility(pFormat, pElem)) GenElementIndicators(pElem, pFormat);
            } else if (fGenVisibility(pFormat, pElem)) {
                // The order matters: the move replaces the whole attribute byte, so a protection
                // bit set before it would be lost.
                GenDisplayAttrMove(pElem, FieldAttribute(pField).c_str());
                GenProtectListEdit(pField, pElem);
            } else {
                GenProtectField(pField);
            }
        }
    for (JnDDSText* pText : *pField->plstTexts()) {
        // Takes a text only in its own pass: headings in the second, all others in the first.
        if ((pText->iGetKind() == kTextHeading) != (fSecondPass != 0)) continue;
        const int iResult = GenTextState(pText);
        if (iResult != 1) return iResult;
    }
    GenEndIfLine();
    return 1;
}

int JnRPGGeneratorBase::GenTextState(JnDDSText* pText)
{
    const char* kSource = m_rDialect.pszStateSource;
    JnDDSRecFmt* pFormat = pText ? pText->pkGetFormat() : nullptr;
    JnDDSRegion* pRegion = pFormat ? pFormat->pkGetRegion() : nullptr;
    RY_ASSERT(pRegion && pText->pkGetElem(), return kInternalFailure);
    // A hidden text needs nothing beyond its indicator, so this is success.
    if (!fGenVisibility(pFormat, pText->pkGetElem())) return 1;
    if (fIsPrinterRegion(pRegion)) {
        GenElementIndicators(pText->pkGetElem(), pFormat);
        return 1;
    }
    GenDisplayAttrMove(pText->pkGetElem(), TextAttribute(pText).c_str());
    return 1;
}

void JnRPGGeneratorBase::GenDisplayAttrMove(JnGenPnlElem* pElem, const char* pszTarget)
{
    char szText[256] = "";
    // The lookup returns the number of the attribute in the program's table and puts its
    // description in szText for the comment line.
    const int n = iGetDisplayAttrIndex(pElem, szText);
    PrintfComment("    %s", szText);
    char szFactor2[256] = "";
    // Number 0 means no table element, and a hexadecimal constant is moved in its place. The
    // dialect supplies the way an array element is written.
    if (n != 0)
        std::snprintf(szFactor2, sizeof szFactor2, m_rDialect.pszElementByNumber, kAttributeTable, n);
    else
        pszGetConstName(szFactor2, "27", 2, AS_HEX, 0, nullptr, nullptr);
    GenCalcSpec("", RyResText(kTxtRpgOpMOVEL), szFactor2, pszTarget, 0, -1, 0, 0, 0, 0, "Display Attr", 0);
}

void JnRPGGeneratorBase::GenProtectListEdit(JnRPGDDSFld* pField, JnGenPnlElem* pElem)
{
    if (!pField || !pElem || !(pElem->fIsDDSListControl() || pElem->fIsDDSEditControl())) return;
    JnGenPnlElem* pFieldElem = pField->pGetGenPnlElem();
    // The usage is read from the field's own element and not from pElem, which may be a separate
    // element for the data.
    if (!pFieldElem || lDDSProp(pFieldElem->pGetElement(), kPropUsage) != 1) return;
    PrintfComment("    %s", "Protect ");
    GenProtectField(pField);
}

void JnRPGGeneratorBase::GenProtectField(JnRPGDDSFld* pField)
{
    if (!pField) return;
    // BITON names bits by number from the left, so '0' turns on the leftmost bit and keeps the
    // other seven: X'20' becomes X'A0'. The colour and other display settings in the byte survive.
    RPGCalc(*this, "", kTxtRpgOpBITON, "'0'", FieldAttribute(pField).c_str());
}

// ---- The hooks of the function start, the print code and the meta statements. ----

void JnRPGGeneratorBase::GenControlStateInit(JnGenRPGFnc* pFnc)
{
    JnGenDDSPnl* pFile = pFnc ? pFnc->pkGetDevFile() : nullptr;
    // A null state stands for the default one, so the panel's program fields and indicators agree
    // with state 1 from the start.
    if (pFile) GenSetFileState(nullptr, pFile);
}

void JnRPGGeneratorBase::GenReportDefaultState()
{
    if (JnGenDDSPnl* pReport = pkGetReportObject()) GenSetFileState(nullptr, pReport);
}

void JnRPGGeneratorBase::GenMetaRegionState(JnControlState* pState, RyVariable* pVar, JnObj* pField)
{
    if (pState && pVar) GenSetRegionState(pState, pVar, pField);
}

int JnRPGGeneratorBase::iIsMetaFieldInputCapable(JnGenRPGFld* pFld, int iState)
{
    JnRPGDDSFld* pScreen = pFld ? pFld->pkGetScreenFld() : nullptr;
    JnGenPnlElem* pFieldElem = pScreen ? pScreen->pGetGenPnlElem() : nullptr;
    if (!pFieldElem || !pFieldElem->pGetElement()) return 0;
    JnGenPnlElem* pData = pScreen->pGetDataGenPnlElem();
    // The data element decides when there is one; otherwise the field's own element does.
    JnGenPnlElem* pShown = pData ? pData : pFieldElem;
    // The state is set on the field's element and those below it, and lasts until the return. The
    // visibility in the last line is worked out before the state is taken back.
    JnInState state(pFieldElem->pGetElement(), iState);
    if (pShown->fTestFirstProp(kPropUsage, 1) || pShown->fTestFirstProp(kPropHiddenLabel, 1)) return 0;
    return pShown->fIsVisible() ? 1 : 0;
}
