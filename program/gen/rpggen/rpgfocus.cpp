// The cursor focus of an RPG function's 5250 panel: Set Focus places the cursor on a field, a
// group or the first input-capable field of a region at the next display (for a grid field it
// also brings the field's row into view), and If Focus tests where the cursor stood at the
// last input. The display file places the cursor from the set-cursor format, row and column
// fields and returns the record format and field the cursor stood on; the code written here
// only fills and compares those fields. Both dialects share these bodies; the RPG IV line
// writers lay the lines out.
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

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpnlelemgen.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"
#include "tables/rypnpids.h"

#include <cstdio>
#include <string>

namespace {
constexpr int kInternalFailure = 10265;

constexpr int kNameKindWork = 11;
// The rows of one grid record.
// The offset parameter of the subfile position call.
constexpr char kPositionOffset[] = "ZZSFLO";
constexpr int kCursorFormatLength = 8;

// The format's name in quotes: padded or cut to the 8 characters of the set-cursor format
// field (fPadded), else as it stands.
std::string QuotedFormat(JnDDSRecFmt* pFormat, int fPadded)
{
    char szName[256] = "";
    pFormat->pszGetName(szName);
    char sz[300] = "";
    std::snprintf(sz, sizeof sz, fPadded ? "'%-8.8s'" : "'%s'", szName);
    return sz;
}

std::string QuotedDDSName(JnRPGDDSFld* pField)
{
    char sz[256] = "";
    return std::string("'") + pField->pszGetName(sz, 0) + "'";
}

std::string Decimal(long l)
{
    char sz[32] = "";
    std::snprintf(sz, sizeof sz, "%ld", l);
    return sz;
}

const char* pszOn() { return RyResText(kTxtRpgON); }
const char* pszOff() { return RyResText(kTxtRpgOFF); }
} // namespace

// ---- Set Focus. ----

int JnRPGGeneratorBase::GenSetFocusStatement(JnADBlock* pStatement)
{
    const char* kSource = m_rDialect.pszFocusSource;
    RY_ASSERT(pStatement, return kInternalFailure);
    JnADParameter* pToken = pkGetInstructionToken(1, pStatement);
    RyVariable* pVar = pToken && pToken->fHasVariable() ? pToken->pkGetVar() : nullptr;
    return GenSetFocus(pVar, pVar ? pToken->pobjGetObject() : nullptr);
}

int JnRPGGeneratorBase::GenSetFocus(RyVariable* pVar, JnObj* pObj)
{
    const char* kSource = m_rDialect.pszFocusSource;
    JnGenDDSPnl* pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
    RY_ASSERT(pFile, return kInternalFailure);
    if (!pVar) {
        GenSetCursorFields(RyResText(kTxtRpgBLANKS), 0, 0);
        return 1;
    }
    JnDDSRegion* pRegion = pFile->pkFindRegionOfVariable(pVar);
    if (!pRegion) {
        WarnRegionNotExists(pVar->pszName());
        return 1;
    }
    if (!pObj) {
        GenSetFocusOnRegion(pRegion, nullptr);
        return 1;
    }
    JnGenRPGFld* pFld = pkGetGenFld(pVar, pObj, nullptr);
    RY_ASSERT(pFld, return kInternalFailure);
    JnRPGDDSFld* pScreen = pFld->pkGetScreenFld();
    if (!pScreen) {
        PrintfComment(RyResText(kTxtRpgDDSFieldMissing), pVar->pszName() ? pVar->pszName() : "",
                      pObj->pszGetName() ? pObj->pszGetName() : "");
        return 1;
    }
    GenSetFocusOnElement(pRegion, pScreen);
    return 1;
}

void JnRPGGeneratorBase::GenSetFocusOnElement(JnDDSRegion* pRegion, JnRPGDDSFld* pField)
{
    const char* kSource = m_rDialect.pszFocusSource;
    RY_ASSERT(pRegion && pField, return);
    if (pField->iGetIncludedCount() > 0)
        GenSetFocusOnRegion(pRegion, pField);
    else
        GenSetFocusOnField(pRegion, pField);
}

void JnRPGGeneratorBase::GenSetFocusOnField(JnDDSRegion* pRegion, JnRPGDDSFld* pField)
{
    const char* kSource = m_rDialect.pszFocusSource;
    RY_ASSERT(pRegion && pField && m_pkCurFnc, return);
    JnGenPnlElem* pElem = pField->pGetGenPnlElem();
    if (!pElem) return;
    JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(1);
    RY_ASSERT(pFormat, return);
    const int fGrid = pRegion->fIsSubfile();
    // A field below the first line of a folded row is reached only while the rows are
    // shown unfolded.
    const int fOffset = pField->fOffset();
    if (fOffset) RPGCalc(*this, RegionGenName(pRegion, kRgnSubfileMode).c_str(), kTxtRpgOpIFEQ, pszOff(), "");
    // The cursor goes where the display file places the field: its data control, the
    // element itself when it has none, moved by the region's origin.
    JnGenPnlElem* pData = pField->pGetDataGenPnlElem();
    JnPnlPoint pt = (pData ? pData : pElem)->ptGetPosition();
    pRegion->AdjustPosition(pt, 0);
    GenSetCursorFields(QuotedFormat(pFormat, 1).c_str(), static_cast<int>(pt.y), static_cast<int>(pt.x));
    if (fOffset) GenEndIfLine();
    if (!fGrid) return;
    // The field's row brought into view.
    if (GetDefault("RPG Generator", "Tarn450 Focus On 5250 Grid", 0) != 0) {
        RPGCalc(*this, "", kTxtRpgOpZADD, RegionGenName(pRegion, kRgnRecordNumber).c_str(),
                RegionGenName(pRegion, kRgnDisplayRecord).c_str());
        return;
    }
    char szWork[256] = "";
    pszMakeRPGName(szWork, kNameKindWork, m_pkCurFnc->iGetNumber(), m_pkCurFnc->iNextField());
    // A grid without its rows per record counts one, as its page figure does: the host would
    // divide by zero.
    JnPnlElem* pGridElem = pRegion->pkGetElem() ? pRegion->pkGetElem()->pGetElement() : nullptr;
    const LONG lLines = pGridElem ? lDDSProp(pGridElem, kPropRows) : 0;
    RPGCalc(*this, "", kTxtRpgOpZADD, "0", szWork, 5, 0);
    RPGCalc(*this, RegionGenName(pRegion, kRgnRecordCount).c_str(), kTxtRpgOpDIV,
            Decimal(lLines < 1 ? 1 : lLines).c_str(), szWork);
    RPGCalc(*this, "", kTxtRpgOpMVR, "", kPositionOffset);
}

void JnRPGGeneratorBase::GenSetFocusOnRegion(JnDDSRegion* pRegion, JnRPGDDSFld* pGroup)
{
    const char* kSource = m_rDialect.pszFocusSource;
    RY_ASSERT(pRegion && pRegion->pkGetVariable(), return);
    JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(1);
    RY_ASSERT(pFormat, return);
    // One pass, left at the first input-capable field of the region or group.
    GenDo("1", "", 0, -1);
    for (JnRPGDDSFld* pField : pFormat->rkGetFields()) {
        // A group is no place for the cursor: its members follow it in the format and are
        // tested in their place.
        if (!pField->pGetGenPnlElem() || !pField->fIsWithin(pGroup) || pField->iGetIncludedCount() > 0) continue;
        // The input-capable test of the field itself (the field's own screen copy, as the
        // variable's field would find it), without comment.
        if (!GenTestInputCapable(pField, 0)) continue;
        GenSetFocusOnField(pRegion, pField);
        GenLeave();
        GenEndIfLine();
    }
    GenSetCursorFields(RyResText(kTxtRpgBLANKS), 0, 0);
    GenEndWhile();
}

void JnRPGGeneratorBase::GenSetCursorFields(const char* pszFormat, int iRow, int iCol)
{
    const char* kSource = m_rDialect.pszFocusSource;
    JnGenDDSPnl* pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
    RY_ASSERT(pFile && pszFormat, return);
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszFormat, FileGenName(pFile, kDspSetCursorFormat).c_str(), kCursorFormatLength);
    RPGCalc(*this, "", kTxtRpgOpZADD, Decimal(iRow).c_str(), FileGenName(pFile, kDspSetCursorRow).c_str(), 0, -1, 0, 0,
            0, "Set CSR Row");
    RPGCalc(*this, "", kTxtRpgOpZADD, Decimal(iCol).c_str(), FileGenName(pFile, kDspSetCursorColumn).c_str(), 0, -1, 0,
            0, 0, "Set CSR Col");
}

// ---- If Focus. ----

int JnRPGGeneratorBase::GenIfFocusStatement(JnADBlock* pStatement)
{
    const char* kSource = m_rDialect.pszFocusSource;
    RY_ASSERT(pStatement, return kInternalFailure);
    JnADParameter* pToken = pkGetInstructionToken(1, pStatement);
    RY_ASSERT(pToken, return kInternalFailure);
    RyVariable* pVar = pToken->fHasVariable() ? pToken->pkGetVar() : nullptr;
    const int nIf = GenIfFocus(pVar, pVar ? pToken->pobjGetObject() : nullptr, 1);
    // No test: the statements inside are dropped with it.
    if (nIf <= 0) return 1;
    const int iResult = GenChildren(pStatement);
    for (int i = 0; i < nIf; ++i) GenEndIfLine();
    return iResult;
}

int JnRPGGeneratorBase::GenIfFocus(RyVariable* pVar, JnObj* pObj, int fRow)
{
    const char* kSource = m_rDialect.pszFocusSource;
    JnGenDDSPnl* pFile = m_pkCurFnc ? m_pkCurFnc->pkGetDevFile() : nullptr;
    RY_ASSERT(pFile, return 0);
    RY_ASSERT(pVar, return 0);
    JnDDSRegion* pRegion = pFile->pkFindRegionOfVariable(pVar);
    if (!pRegion) {
        WarnRegionNotExists(pVar->pszName());
        return 0;
    }
    const std::string strCursorField = FileGenName(pFile, kDspCursorField);
    if (!pObj) {
        JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(1);
        JnDDSRecFmt* pControl = pRegion->pkGetRecFmt(0);
        RY_ASSERT(pFormat && pControl, return 0);
        const std::string strCursorFormat = FileGenName(pFile, kDspCursorFormat);
        RPGCalc(*this, strCursorFormat.c_str(), kTxtRpgOpIFEQ, QuotedFormat(pFormat, 0).c_str(), "");
        if (pRegion->fIsSubfile())
            RPGCalc(*this, strCursorFormat.c_str(), kTxtRpgOpOREQ, QuotedFormat(pControl, 0).c_str(), "");
        return 1;
    }
    JnGenRPGFld* pFld = pkGetGenFld(pVar, pObj, nullptr);
    RY_ASSERT(pFld, return 0);
    JnRPGDDSFld* pField = pFld->pkGetScreenFld();
    if (!pField) return 0;
    int nIf = 1;
    if (pRegion->fIsSubfile() && fRow) {
        // The current row is the row the cursor stood on.
        RPGCalc(*this, RegionGenName(pRegion, kRgnRecordNumber).c_str(), kTxtRpgOpIFEQ,
                RegionGenName(pRegion, kRgnCursorRecord).c_str(), "");
        nIf = 2;
    }
    if (pField->iGetIncludedCount() == 0) {
        GenTestFocusField(pField, strCursorField.c_str(), kTxtRpgOpIFEQ);
    } else {
        // A test that never holds, which each member's OREQ widens.
        RPGCalc(*this, pszOff(), kTxtRpgOpIFEQ, pszOn(), "");
        GenTestFocusGroup(pField, strCursorField.c_str());
    }
    return nIf;
}

void JnRPGGeneratorBase::GenTestFocusField(JnRPGDDSFld* pField, const char* pszCursorField, int iOperation)
{
    const char* kSource = m_rDialect.pszFocusSource;
    RY_ASSERT(pField && pszCursorField, return);
    RPGCalc(*this, pszCursorField, iOperation, QuotedDDSName(pField).c_str(), "");
}

void JnRPGGeneratorBase::GenTestFocusGroup(JnRPGDDSFld* pField, const char* pszCursorField)
{
    const char* kSource = m_rDialect.pszFocusSource;
    RY_ASSERT(pField && pszCursorField, return);
    if (pField->iGetIncludedCount() > 0) {
        for (JnGenRPGFld* pMember : *pField->plstIncluded())
            if (auto* pScreen = dynamic_cast<JnRPGDDSFld*>(pMember)) GenTestFocusGroup(pScreen, pszCursorField);
        return;
    }
    if (pField->pGetGenPnlElem()) GenTestFocusField(pField, pszCursorField, kTxtRpgOpOREQ);
}

// ---- The meta statements' focus. ----

int JnRPGGeneratorBase::iGenMetaFocusTest(RyVariable* pVar, JnObj* pItem) { return GenIfFocus(pVar, pItem, 1); }

void JnRPGGeneratorBase::GenMetaCursor(RyVariable* pVar, JnObj* pItem) { GenSetFocus(pVar, pItem); }
