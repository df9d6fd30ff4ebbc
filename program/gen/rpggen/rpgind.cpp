// The indicator lines of RPG record formats (each format keeps its indicators in an array of
// its own, loaded into the program's indicators before a write and copied back after a read,
// single indicators addressed through the index field "JZ"), the record-format writes, reads
// and chains, and the call of the host message program.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnnptmsg.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "resources/ids/rpggen.h"

#include <algorithm>
#include <cstdio>

namespace {
// Keeps a record format's indicators in step with the program's *IN indicators around its I/O. The
// setters and the test find the indicator through IndicatorReference, and GenIndicatorIndex writes
// the line that loads the index field and returns the text of the array element. Setting one
// changes the array alone; the value reaches the screen when GenWriteFormat or GenUpdateFormat
// next loads the array. The reads and the chain go the other way, saving the response indicators
// before the format's field code. GenSendMessage stands apart and writes a call with its
// parameters.
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_ind";
// One index field serves all references, so a reference holds until the next GenIndicatorIndex;
// the line that uses it must come right after.
constexpr char kIndexField[] = "JZ";

} // namespace

void JnRPGGeneratorBase::GenLoadIndicators(JnDDSRecFmt* pFormat)
{
    RY_ASSERT(pFormat, return);
    char sz[256] = "";
    RPGCalc(*this, "", kTxtRpgOpMOVEA, pFormat->pszGetIndicatorArray(sz), "*IN");
}

void JnRPGGeneratorBase::GenIndicatorIndex(JnDDSRecFmt* pFormat, int iIndicator, char* pszReference)
{
    RY_ASSERT(pFormat && pszReference, return);
    char szArray[256] = "", szNames[256] = "", szPlace[32] = "", szComment[300] = "";
    pFormat->pszGetIndicatorArray(szArray);
    std::snprintf(szComment, sizeof szComment, m_rDialect.pszElementByNumber, szArray, iIndicator);
    // The offset is the array position of the format's first indicator, hence the minus 1: offset
    // 101 and indicator 5 give element 105. The line's comment shows the format's own number 5.
    std::snprintf(szPlace, sizeof szPlace, "%d", pFormat->iGetArrayOffset() + iIndicator - 1);
    RPGCalc(*this, "", kTxtRpgOpZADD, szPlace, kIndexField, 5, 0, 0, 0, 0, szComment);
    std::snprintf(pszReference, 256, m_rDialect.pszElementByName, pFormat->pszGetArrayName(szNames), kIndexField);
}

void JnRPGGeneratorBase::GenSaveResponseIndicators(JnDDSRecFmt* pFormat, int iIndicator)
{
    RY_ASSERT(pFormat, return);
    int fWritten = 0;
    for (JnDDSIndicator* pInd : pFormat->rkGetIndicators()) {
        if (!pInd->fResponse) continue;
        // The IF opens at the first response indicator, so a format without one writes no empty
        // block.
        if (!fWritten) {
            char szTest[32];
            // The I/O indicator is on after a failed or empty read; the copy is then skipped and
            // the array keeps its values. Two digits are needed, so 9 gives *IN09.
            std::snprintf(szTest, sizeof szTest, "*IN%02d", iIndicator);
            RPGCalc(*this, szTest, kTxtRpgOpIFEQ, RyResText(kTxtRpgOFF), "");
        }
        fWritten = 1;
        char szReference[256] = "", szFrom[64] = "", szName[256] = "";
        GenIndicatorIndex(pFormat, pInd->iNumber, szReference);
        std::snprintf(szFrom, sizeof szFrom, m_rDialect.pszIndicator, pInd->iNumber);
        RPGCalc(*this, "", kTxtRpgOpMOVE, szFrom, szReference, 0, -1, 0, 0, 0,
                pFormat->pszGetIndicatorName(szName, pInd->iNumber));
    }
    if (fWritten) GenEndIfLine();
}

namespace {
// The reference of the element's indicator of the purpose, made when missing; "ERROR"
// without one, which the host compiler refuses at that line.
void IndicatorReference(JnRPGGeneratorBase& gen, JnDDSRecFmt* pFormat, JnGenPnlElem* pElem, int iPurpose,
                        char* pszReference, char* pszName)
{
    const int iNumber = pFormat->iGetIndicator(pElem, iPurpose, 1);
    if (iNumber) {
        gen.GenIndicatorIndex(pFormat, iNumber, pszReference);
        pFormat->pszGetIndicatorName(pszName, iNumber);
    } else {
        std::snprintf(pszReference, 256, "%s", "ERROR");
        *pszName = '\0';
    }
}
} // namespace

// Writes two lines, the index and the move. Just the array element changes, so a write of the
// format must follow for it to take effect.
void JnRPGGeneratorBase::GenSetIndicator(JnDDSRecFmt* pFormat, JnGenPnlElem* pElem, int fOn, int iPurpose)
{
    RY_ASSERT(pFormat, return);
    char szReference[256] = "", szName[256] = "";
    IndicatorReference(*this, pFormat, pElem, iPurpose, szReference, szName);
    RPGCalc(*this, "", kTxtRpgOpMOVEL, RyResText(fOn ? kTxtRpgON : kTxtRpgOFF), szReference, 0, -1, 0, 0, 0, szName);
}

void JnRPGGeneratorBase::GenSetIndicatorValue(JnDDSRecFmt* pFormat, JnGenPnlElem* pElem, const char* pszValue,
                                              int iPurpose)
{
    RY_ASSERT(pFormat && pszValue, return);
    char szReference[256] = "", szName[256] = "";
    IndicatorReference(*this, pFormat, pElem, iPurpose, szReference, szName);
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszValue, szReference, 0, -1, 0, 0, 0, szName);
}

// Tests the array element, not *IN, and leaves the IF open for the caller to close.
void JnRPGGeneratorBase::GenTestIndicator(JnDDSRecFmt* pFormat, JnGenPnlElem* pElem, int iPurpose, int fOn)
{
    RY_ASSERT(pFormat, return);
    char szReference[256] = "", szName[256] = "";
    IndicatorReference(*this, pFormat, pElem, iPurpose, szReference, szName);
    RPGCalc(*this, szReference, kTxtRpgOpIFEQ, RyResText(fOn ? kTxtRpgON : kTxtRpgOFF), "", 0, -1, 0, 0, 0, szName);
}

void JnRPGGeneratorBase::GenSendMessage(int iKind, JnNPTMsgGenObj* pMsg, JnGenRPGFld* pField)
{
    RY_ASSERT(pMsg && m_pkTopFnc, return);
    if (!pMsg->rGetText().IsEmpty()) PrintfComment("%s", pMsg->rGetText().c_str());
    const int fForce = GetDefault("RPG Generator", "Force ENTER for Dialog Messages", 0);
    // The PARM lines must follow the CALL directly and in this order, as parameters go by
    // position; the kinds with a field add theirs at the end.
    RPGCalc(*this, "", kTxtRpgOpCALL, fForce ? "'YRYMSGUP'" : "'YRYMSG'", "", 0, -1, 0, 0, 99);
    char szProgram[256] = "";
    RPGCalc(*this, "", kTxtRpgOpPARM, m_pkTopFnc->pszGetPName(szProgram), "ZZPGM", 10);
    // A kind not listed below is sent as a diagnostic message.
    const char* pszType = "'*DIAG'";
    switch (iKind) {
    case 1604: pszType = "'*LOG'"; break;
    case 1606: pszType = "'*RTV'"; break;
    case 1608: pszType = "'*STAT'"; break;
    case 1609: pszType = "'*ENQ'"; break;
    default: break;
    }
    RPGCalc(*this, "", kTxtRpgOpPARM, pszType, "ZZMST", 7);
    RyString strId = pMsg->rGetImplName();
    strId.MakeUpper();
    char szId[256] = "";
    pszGetConstName(szId, strId.c_str(), 0, AS_CHARACTER, 0, nullptr, nullptr);
    RPGCalc(*this, "", kTxtRpgOpPARM, szId, "ZZMSI", 7);
    // The file and library go as named constants of length 10: a literal of ten characters
    // does not fit factor 2.
    const RyString strFile = pszGetBuildOption("RPG400Msg", "msgfilename", "RYSYMSGF");
    char szFile[256] = "", szLibrary[256] = "";
    pszGetConstName(szFile, strFile.c_str(), 10, AS_CHARACTER, 0, nullptr, nullptr);
    RPGCalc(*this, "", kTxtRpgOpPARM, szFile, "ZZMSF", 10);
    pszGetConstName(szLibrary, RyResText(kTxtRpgLibraryList), 10, AS_CHARACTER, 0, nullptr, nullptr);
    RPGCalc(*this, "", kTxtRpgOpPARM, szLibrary, "ZZMSL", 10);
    char szData[256] = "";
    // Both the count and the field list must be filled for the message's own name to go as data;
    // otherwise blanks hold the place of the parameter.
    if (pMsg->iGetParmCount() > 0 && pMsg->rkGetParmFlds().iGetLength() > 0)
        pMsg->pszGetName(szData);
    else
        std::snprintf(szData, sizeof szData, "%s", RyResText(kTxtRpgBLANKS));
    RPGCalc(*this, "", kTxtRpgOpPARM, szData, RyResText(kTxtRpgWorkYZSCRS));
    char szField[256] = "";
    if (iKind == 1606 && pField && m_rDialect.fUnicode && pField->eGetFieldAS400Type(1) == AS_UNICODE) {
        // A UCS-2 field takes the text through a character field, of the length its characters
        // need there.
        RPGCalc(*this, "", kTxtRpgOpPARM, RyResText(kTxtRpgBLANKS), "ZZMSRS", 9999);
        const int n = pField->iGetLength();
        char szLength[32];
        // Integer division: length 10 gives 5 * 5 + 1 = 26, length 11 gives 5 * 5 + 4 = 29. The
        // cap is the largest number the 5-digit ZZMSN holds.
        std::snprintf(szLength, sizeof szLength, "%d", std::min(n / 2 * 5 + (n % 2 ? 4 : 1), 99999));
        RPGCalc(*this, "", kTxtRpgOpPARM, szLength, "ZZMSN", 5, 0);
        // Runs after the call, when ZZMSRS holds the returned text, and may not stand between the
        // PARM lines.
        RPGCalc(*this, "", kTxtRpgOpMOVEL, "ZZMSRS", pField->pszGetName(szField, 1));
    } else if (iKind == 1606 && pField) {
        // Blanks clear the field before the call, and the text comes back straight into it.
        RPGCalc(*this, "", kTxtRpgOpPARM, RyResText(kTxtRpgBLANKS), pField->pszGetName(szField, 1));
        char szLength[32];
        std::snprintf(szLength, sizeof szLength, "%d", std::min(pField->iGetLength(), 99999));
        RPGCalc(*this, "", kTxtRpgOpPARM, szLength, "ZZMSN", 5, 0);
    } else if (iKind == 1609 && pField) {
        // The one-character answer starts as zero and is moved to the field after the call.
        RPGCalc(*this, "", kTxtRpgOpPARM, RyResText(kTxtRpgZEROS), "ZZMSA", 1);
        RPGCalc(*this, "", kTxtRpgOpMOVE, "ZZMSA", pField->pszGetName(szField, 1));
    }
    WriteEmptyCommentLine();
}

// ---- Record-format lines. ----

namespace {
// The three numbers are the resulting indicators by position. The read operations use the third
// for end of file; the chain uses the first for not found and the second for an error.
void FormatLine(JnRPGGeneratorBase& gen, const char* pszKey, int iOpId, JnDDSRecFmt* pFormat, int iInd1, int iInd2,
                int iInd3)
{
    char szName[256] = "", szRegion[256] = "";
    RPGCalc(gen, pszKey, iOpId, pFormat->pszGetName(szName), "", 0, -1, iInd1, iInd2, iInd3,
            pFormat->pszGetRegionName(szRegion));
}
} // namespace

void JnRPGGeneratorBase::GenWriteFormat(JnDDSRecFmt* pFormat)
{
    RY_ASSERT(pFormat, return);
    pFormat->GenFieldCode2();
    // Loaded right before the output, because the formats share *IN and another one may have
    // changed it since.
    GenLoadIndicators(pFormat);
    FormatLine(*this, "", kTxtRpgOpWRITE, pFormat, 0, 0, 0);
}

// The generated program must have read the record first, as GenGridReposition does with its chain;
// RPG refuses an update otherwise.
void JnRPGGeneratorBase::GenUpdateFormat(JnDDSRecFmt* pFormat)
{
    RY_ASSERT(pFormat, return);
    pFormat->GenFieldCode2();
    GenLoadIndicators(pFormat);
    FormatLine(*this, "", kTxtRpgOpUPDAT, pFormat, 0, 0, 0);
}

void JnRPGGeneratorBase::GenReadFormat(JnDDSRecFmt* pFormat, int iIndicator)
{
    RY_ASSERT(pFormat, return);
    FormatLine(*this, "", kTxtRpgOpREAD, pFormat, 0, 0, iIndicator);
    // Directly after the read, before later lines can change *IN.
    GenSaveResponseIndicators(pFormat, iIndicator);
    pFormat->GenFieldCode();
}

// Reads the next changed row of a subfile; the indicator goes on when none is left.
void JnRPGGeneratorBase::GenReadChangedFormat(JnDDSRecFmt* pFormat, int iIndicator)
{
    RY_ASSERT(pFormat, return);
    FormatLine(*this, "", kTxtRpgOpREADC, pFormat, 0, 0, iIndicator);
    GenSaveResponseIndicators(pFormat, iIndicator);
    pFormat->GenFieldCode();
}

void JnRPGGeneratorBase::GenChainFormat(const char* pszKey, JnDDSRecFmt* pFormat, int iIndicator)
{
    RY_ASSERT(pFormat, return);
    // The same indicator stands for not found and for an error, so one test covers both.
    FormatLine(*this, pszKey ? pszKey : "", kTxtRpgOpCHAIN, pFormat, iIndicator, iIndicator, 0);
    GenSaveResponseIndicators(pFormat, iIndicator);
    pFormat->GenFieldCode();
}
