// Panel data access: reading a panel's screen fields into the program's fields and writing
// them back (a region at once by a move between its data structures), for every region, one
// variable or one field, under the region's use-visible test that chooses the screen fields
// or their hidden companions; and the statements that choose which of the two later reads
// take.
#include "program/gen/rpggen/jnrpggenbase.h"
#include "program/gen/rpggen/rpgscreennames.h"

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
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"

#include <string>

namespace {
// Generates the RPG statements that carry a panel's values between its screen fields and the
// program's fields, with fRead choosing the direction. A statement enters at GenPanelAccess, which
// takes one field, one variable's region or, without a variable, each non-subfile region. These
// paths meet in GenUseVisibleTest, which writes an If/Else on the region's use-visible flag and
// fills both branches. Below it a read goes field by field, while the other direction handles a
// whole region in one move. GenSetRegionImage sets the flag that the generated test looks at.
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_acs";
// Returned when a precondition fails. Callers test for 1, which is also the result where a missing
// region or field was only reported, so that generation goes on.
constexpr int kInternalFailure = 10265;

// Gives an empty string for a null object or a null name, since a std::string must not be built
// from a null pointer.
std::string NameOf(JnObj* pObj) { return pObj && pObj->pszGetName() ? pObj->pszGetName() : ""; }

} // namespace

// Null means either a failed precondition or a variable without a region in the current function's
// device file; the second has already been reported here, so callers just stop and return 1.
JnDDSRegion* JnRPGGeneratorBase::pkGetPanelRegion(RyVariable* pVar)
{
    JnGenDDSPnl* pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
    RY_ASSERT(pVar && pFile, return nullptr);
    JnDDSRegion* pRegion = pFile->pkFindRegionOfVariable(pVar);
    if (!pRegion) GenRegionMissing(pVar->pszName());
    return pRegion;
}

// For a grid region the access is framed: position on the row first, then update the row and note
// its record number.
int JnRPGGeneratorBase::GenPanelAccess(JnADBlock* pStatement, int fRead)
{
    RY_ASSERT(pStatement, return kInternalFailure);
    JnADParameter* pFirst = pkGetInstructionToken(1, pStatement);
    if (!pFirst || !pFirst->fHasVariable()) return GenPanelAccessAll(fRead);
    RyVariable* pVar = pFirst->pkGetVar();
    JnObj* pField = pFirst->pobjGetObject();
    RY_ASSERT(pVar && m_pkCurFnc && m_pkCurFnc->pkGetDevFile(), return kInternalFailure);
    JnDDSRegion* pRegion = pkGetPanelRegion(pVar);
    if (!pRegion) return 1;
    const int fGrid = pRegion->fIsSubfile();
    // A read repositions only under the grid-appended test, the other direction in every case. The
    // If is closed before the field access, so the access itself does not depend on that test.
    if (fGrid) {
        if (fRead) {
            GenIfGridAppended(pRegion);
            GenGridReposition(pRegion);
            GenEndIfLine();
        } else {
            GenGridReposition(pRegion);
        }
    }
    // The result is kept rather than returned at once, so the closing grid statements below are
    // written whatever it is.
    const int iResult = pField ? GenVariableFieldAccess(pVar, pField, fRead) : GenVariableAccess(pVar, fRead);
    if (fGrid) {
        if (fRead) {
            GenIfGridAppended(pRegion);
            GenGridRowUpdate(pRegion, 0, 1);
            GenEndIfLine();
        } else {
            GenGridRowUpdate(pRegion, 0, 1);
        }
        // The record number just handled is copied to the last I/O field, after reads and writes
        // alike.
        GenZeroAdd(RegionGenName(pRegion, kRgnRecordNumber).c_str(), RegionGenName(pRegion, kRgnLastIO).c_str(), 0, -1,
                   RyResText(kTxtRpgLastIORRN));
    }
    return iResult;
}

// Stops at the first region whose result is not 1 and leaves an error comment in the generated
// source at that point.
int JnRPGGeneratorBase::GenPanelAccessAll(int fRead)
{
    JnGenDDSPnl* pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
    RY_ASSERT(pFile, return kInternalFailure);
    for (JnDDSRegion* pRegion : pFile->rkGetDDSRegions()) {
        RyVariable* pVar = pRegion->pkGetVariable();
        // Subfile regions are left out: they need the repositioning and row update that
        // GenPanelAccess puts around a single region, and this loop writes neither.
        if (!pVar || pRegion->fIsSubfile()) continue;
        // The name goes through "%s" so that a percent sign in it is not read as a format.
        PrintfComment("%s", pVar->pszName());
        const int iResult = GenVariableAccess(pVar, fRead);
        if (iResult != 1) {
            PrintfComment("%s", RyResText(kTxtRpgPanelAccessError));
            return iResult;
        }
    }
    return 1;
}

// The use-visible test around the two branches of one region's access.
int JnRPGGeneratorBase::GenUseVisibleTest(RyVariable* pVar, JnObj* pField, int fRead)
{
    // The region is looked up before anything is written, so a missing one leaves no open If
    // behind.
    JnDDSRegion* pRegion = pkGetPanelRegion(pVar);
    if (!pRegion) return 1;
    RPGCalc(*this, RegionGenName(pRegion, kRgnUseVisible).c_str(), kTxtRpgOpIFEQ, RyResText(kTxtRpgUseVisibleON), "", 0,
            -1, 0, 0, 0, RyResText(kTxtRpgUseVisible));
    // The ON branch must come first, because the test above compares with the ON value and the
    // Else is written just before OFF. Both are generated since the flag is known only at run
    // time.
    for (int iBranch : {kTxtRpgUseVisibleON, kTxtRpgUseVisibleOFF}) {
        if (iBranch == kTxtRpgUseVisibleOFF) GenElseLine();
        if (pField)
            GenFieldAccess(pVar, pField, fRead, RyResText(iBranch));
        else
            GenRegionAccess(pVar, fRead, RyResText(iBranch));
    }
    GenEndIfLine();
    return 1;
}

// The null field makes GenUseVisibleTest fill its branches with GenRegionAccess instead of
// GenFieldAccess.
int JnRPGGeneratorBase::GenVariableAccess(RyVariable* pVar, int fRead)
{
    RY_ASSERT(pVar, return kInternalFailure);
    return GenUseVisibleTest(pVar, nullptr, fRead);
}

int JnRPGGeneratorBase::GenVariableFieldAccess(RyVariable* pVar, JnObj* pField, int fRead)
{
    RY_ASSERT(pVar && pField, return kInternalFailure);
    return GenUseVisibleTest(pVar, pField, fRead);
}

// pszVisible must be one of the two use-visible texts.
int JnRPGGeneratorBase::GenRegionAccess(RyVariable* pVar, int fRead, const char* pszVisible)
{
    RY_ASSERT(pVar && pszVisible, return kInternalFailure);
    // Reading goes by field because a field may need a choice of its own between two sources, as
    // in GenReadScreenField, which one move of the structure could not make.
    if (fRead) {
        for (JnObj* pField : pVar->rFields()) {
            const int iResult = GenFieldAccess(pVar, pField, fRead, pszVisible);
            if (iResult != 1) {
                PrintfComment("%s", RyResText(kTxtRpgRegionAccessError));
                return iResult;
            }
        }
        return 1;
    }
    JnGenDDSPnl* pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
    RY_ASSERT(pFile, return kInternalFailure);
    JnDDSRegion* pRegion = pFile->pkFindRegionOfVariable(pVar);
    if (!pRegion) {
        GenRegionMissing(pVar->pszName());
        return 1;
    }
    // Compared by content, not by pointer; a text other than the ON value selects the hidden
    // structure.
    const int fVisible = std::string(pszVisible) == RyResText(kTxtRpgUseVisibleON);
    GenMoveLeft(RegionGenName(pRegion, kRgnScreenData).c_str(),
                RegionGenName(pRegion, fVisible ? kRgnProgramData : kRgnHiddenData).c_str(), 0, -1, "", 0);
    return 1;
}

int JnRPGGeneratorBase::GenFieldAccess(RyVariable* pVar, JnObj* pField, int fRead, const char* pszVisible)
{
    RY_ASSERT(pVar && pField && pszVisible, return kInternalFailure);
    JnGenRPGFld* pProgram = pkGetGenFld(pVar, pField, nullptr);
    RY_ASSERT(pProgram, return kInternalFailure);
    if (!pProgram->pkGetScreenFld()) {
        const std::string strText = RyResText(kTxtRpgDDSFieldMissing);
        // The resource text is itself the format and has to take exactly two strings: the
        // variable's name and the field's.
        PrintfComment(strText.c_str(), pVar->pszName(), NameOf(pField).c_str());
        return 1;
    }
    return GenFieldMove(pProgram, fRead, std::string(pszVisible) == RyResText(kTxtRpgUseVisibleON));
}

// In the visible case a field without a screen copy is passed over with 1; in the hidden case a
// field without a companion is an internal failure.
int JnRPGGeneratorBase::GenFieldMove(JnGenRPGFld* pProgram, int fRead, int fVisible)
{
    RY_ASSERT(pProgram, return kInternalFailure);
    if (fVisible) {
        JnRPGDDSFld* pScreen = pProgram->pkGetScreenFld();
        if (!pScreen) return 1;
        if (fRead) return GenReadScreenField(pScreen);
        // Where the screen field has a U field, that one receives the value, matching the second
        // source in GenReadScreenField.
        JnRPGDDSFld* pTarget = pScreen->pkGetUFld() ? pScreen->pkGetUFld() : pScreen;
        GenAssignField(pTarget, pProgram, 1, 0);
        GenGridFieldNamesAll(pScreen);
        return 1;
    }
    JnRPGDDSFld* pHidden = pProgram->pkGetHFld();
    RY_ASSERT(pHidden, return kInternalFailure);
    if (fRead)
        GenAssignField(pProgram, pHidden, 1, 0);
    else
        GenAssignField(pHidden, pProgram, 1, 0);
    return 1;
}

int JnRPGGeneratorBase::GenReadScreenField(JnRPGDDSFld* pScreen)
{
    RY_ASSERT(pScreen && pScreen->pkGetBase(), return kInternalFailure);
    // A field made of parts is read part by part down to the leaves, and no move is written for
    // the whole. A part that is not a screen field ends the read with a failure.
    if (pScreen->iGetIncludedCount() > 0) {
        for (JnGenRPGFld* pPart : *pScreen->plstIncluded()) {
            auto* pPartScreen = dynamic_cast<JnRPGDDSFld*>(pPart);
            RY_ASSERT(pPartScreen, return kInternalFailure);
            const int iResult = GenReadScreenField(pPartScreen);
            if (iResult != 1) return iResult;
        }
        return 1;
    }
    if (!pScreen->pGetDataGenPnlElem()) return 1;
    JnGenRPGFld* pProgram = pScreen->pkGetBase();
    // With a U field the source is settled at run time: the screen field if it is input capable,
    // otherwise the U field, to which GenFieldMove wrote the value.
    if (JnRPGDDSFld* pU = pScreen->pkGetUFld()) {
        GenTestInputCapable(pScreen, 0);
        GenAssignField(pProgram, pScreen, 1, 0);
        GenElseLine();
        GenAssignField(pProgram, pU, 1, 0);
        GenEndIfLine();
    } else {
        GenAssignField(pProgram, pScreen, 1, 0);
    }
    return 1;
}

// GenFieldMove calls this for each visible write, so the region kind is checked here and other
// kinds get no moves.
void JnRPGGeneratorBase::GenGridFieldNamesAll(JnRPGDDSFld* pScreen)
{
    RY_ASSERT(pScreen, return);
    if (pScreen->iGetRegionKind() != 1) return;
    GenGridFieldNamesRec(pScreen);
}

void JnRPGGeneratorBase::GenGridFieldNamesRec(JnRPGDDSFld* pScreen)
{
    RY_ASSERT(pScreen, return);
    if (pScreen->iGetIncludedCount() == 0) {
        GenGridFieldNames(pScreen);
        return;
    }
    // Parts that are not screen fields are skipped here, whereas GenReadScreenField treats them as
    // a failure.
    for (JnGenRPGFld* pPart : *pScreen->plstIncluded())
        if (auto* pPartScreen = dynamic_cast<JnRPGDDSFld*>(pPart)) GenGridFieldNamesRec(pPartScreen);
}

void JnRPGGeneratorBase::GenGridFieldNames(JnRPGDDSFld* pScreen)
{
    RY_ASSERT(pScreen, return);
    // Two buffers are needed because both names are in use within the same call.
    char szFrom[256] = "";
    char szTo[256] = "";
    if (pScreen->pGetDataGenPnlElem())
        GenMoveLeft(pScreen->pszGetScreenName(szFrom, 0), pScreen->pszGetScreenGName(szTo, 0), 0, -1, "", 1);
    for (JnDDSText* pText : *pScreen->plstTexts()) {
        // Column headings have their attribute bytes in separate structures, laid out by
        // GenRegionGridAttributes, and so are not part of the row.
        if (pText->iGetKind() == kTextHeading) continue;
        GenMoveLeft(pText->pszGetRawName(szFrom, 0), pText->pszGetName(szTo, 0), 0, -1, "", 1);
    }
}

// Writes a move of the image into the region's use-visible flag. If the image equals the ON value,
// later accesses run the first branch of GenUseVisibleTest; with another value they run the Else
// branch.
int JnRPGGeneratorBase::GenSetRegionImage(JnADBlock* pStatement, const char* pszImage)
{
    RY_ASSERT(pStatement && pszImage, return kInternalFailure);
    JnADParameter* pFirst = pkGetInstructionToken(1, pStatement);
    RyVariable* pVar = pFirst && pFirst->fHasVariable() ? pFirst->pkGetVar() : nullptr;
    RY_ASSERT(pVar && m_pkCurFnc && m_pkCurFnc->pkGetDevFile(), return kInternalFailure);
    JnDDSRegion* pRegion = pkGetPanelRegion(pVar);
    if (!pRegion) return 1;
    GenMoveLeft(pszImage, RegionGenName(pRegion, kRgnUseVisible).c_str(), 0, -1, RyResText(kTxtRpgUseVisible), 1);
    return 1;
}
