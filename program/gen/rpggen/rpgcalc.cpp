// The structural calculation lines of both dialects: the closing and alternative lines of IF
// groups, loops and select groups, subroutine calls, commitment control, CLEAR and WRITE. Each
// goes under the caller's sequence key, with no length, no decimals and the pad flag set.
#include "program/gen/rpggen/jnrpggenerator.h"

#include "program/gen/rpggen/jngenrpgfnc.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/rpggen.h"

namespace {
// Turns each structural statement into one fixed-form calculation line by handing CalcLine an
// operation word from the resources. The openers and closers keep no record of nesting, so the
// caller must pair them: GenWhileStart, then an IF from a comparison, then GenWhileEnd. GenDo and
// GenTestBit call GenCalcSpec directly because they need a length, decimals or an indicator.
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_calc";
} // namespace

void JnRPGGeneratorBase::CalcLine(const char* pszFactor1, const char* pszOpCode, const char* pszFactor2,
                                  const char* pszResult, const char* pszComment)
{
    GenCalcSpec(pszFactor1, pszOpCode, pszFactor2, pszResult, 0, -1, 0, 0, 0, 0, pszComment, 1);
}

void JnRPGGeneratorBase::GenElseLine() { CalcLine("", RyResText(kTxtRpgOpELSE), "", ""); }

void JnRPGGeneratorBase::GenEndIfLine() { CalcLine("", RyResText(kTxtRpgOpENDIF), "", ""); }

void JnRPGGeneratorBase::GenWhileStart() { CalcLine("", RyResText(kTxtRpgOpDO), RyResText(kTxtRpgHIVAL), ""); }

// Expects the loop's condition IF to be still open. The ELSE it adds runs LEAVE once the condition
// fails, so DO, IF, body becomes DO, IF, body, ELSE, LEAVE, ENDIF, ENDDO.
void JnRPGGeneratorBase::GenWhileEnd()
{
    WriteEmptyCommentLine();
    GenElseLine();
    GenLeave();
    GenEndIfLine();
    GenEndWhile();
}

// Closes only the loop itself, for a body that has no condition IF left open.
void JnRPGGeneratorBase::GenEndWhile()
{
    CalcLine("", RyResText(kTxtRpgOpENDDO), "", "");
    PrintfComment("%s", RyResText(kTxtRpgEndWhileLoop));
    WriteEmptyCommentLine();
}

void JnRPGGeneratorBase::GenDo(const char* pszFactor2, const char* pszResult, int iLength, int iDecimals)
{
    // A nonzero length lets the DO line define its index field; a null result means no index.
    GenCalcSpec("", RyResText(kTxtRpgOpDO), pszFactor2, pszResult ? pszResult : "", iLength, iDecimals, 0, 0, 0, 0, "",
                1);
}

void JnRPGGeneratorBase::GenDoWhileEqual(const char* pszFactor1, const char* pszFactor2)
{
    CalcLine(pszFactor1, RyResText(kTxtRpgOpDOWEQ), pszFactor2, "");
}

void JnRPGGeneratorBase::GenIterate() { CalcLine("", RyResText(kTxtRpgOpITER), "", ""); }

void JnRPGGeneratorBase::GenLeave() { CalcLine("", RyResText(kTxtRpgOpLEAVE), "", ""); }

void JnRPGGeneratorBase::GenTestBit(const char* pszBits, const char* pszField, int iIndicator, int fEqualPosition)
{
    // Exactly one of two positions gets the indicator: 45 is passed as 0, 0, 0, 45 with
    // fEqualPosition set and as 0, 45, 0, 0 without.
    GenCalcSpec("", RyResText(kTxtRpgOpTESTB), pszBits, pszField, 0, -1, 0, fEqualPosition ? 0 : iIndicator, 0,
                fEqualPosition ? iIndicator : 0, "", 1);
}

void JnRPGGenerator::GenSelect() { CalcLine("", RyResText(kTxtRpgOpSELEC), "", ""); }

void JnRPGGeneratorBase::GenEndSelect() { CalcLine("", RyResText(kTxtRpgOpENDSL), "", ""); }

void JnRPGGeneratorBase::GenExecuteSubroutine(const char* pszName)
{
    CalcLine("", RyResText(kTxtRpgOpEXSR), pszName, "");
}

void JnRPGGeneratorBase::GenGotoExit()
{
    // The label name comes from the current function, so without one no GOTO is written.
    RY_ASSERT(m_pkCurFnc, return);
    char szName[256];
    CalcLine("", RyResText(kTxtRpgOpGOTO), m_pkCurFnc->pszGetFNEZName(szName), "");
}

void JnRPGGenerator::GenCommit() { CalcLine("", RyResText(kTxtRpgOpCOMIT), "", ""); }

void JnRPGGeneratorBase::GenRollback() { CalcLine("", RyResText(kTxtRpgOpROLBK), "", ""); }

void JnRPGGenerator::GenClear(const char* pszName, const char* pszComment)
{
    CalcLine("", RyResText(kTxtRpgOpCLEAR), pszName, "", pszComment);
}

void JnRPGGeneratorBase::GenWrite(const char* pszName, const char* pszComment)
{
    CalcLine("", RyResText(kTxtRpgOpWRITE), pszName, "", pszComment);
}
