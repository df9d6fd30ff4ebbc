// The RPG generator's structural calculation lines: the closing and alternative lines of IF
// groups, loops and SELEC groups, subroutine calls, commitment control, CLEAR and WRITE. Each
// goes under the caller's sequence key, with no length, no decimals and the pad flag set.
#include "program/gen/rpggen/jnrpggenerator.h"

#include "program/gen/rpggen/jngenrpgfnc.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ryresids.h"

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_calc";
} // namespace

void JnRPGGenerator::CalcLine(const char* pszFactor1, int iOpCode, const char* pszFactor2, const char* pszResult,
                              const char* pszComment)
{
    GenCalcSpec(pszFactor1, RyResText(iOpCode), pszFactor2, pszResult, 0, -1, 0, 0, 0, 0, pszComment, 1);
}

void JnRPGGenerator::GenElseLine() { CalcLine("", kTxtRpgOpELSE, "", ""); }

void JnRPGGenerator::GenEndIfLine() { CalcLine("", kTxtRpgOpENDIF, "", ""); }

void JnRPGGenerator::GenWhileStart() { CalcLine("", kTxtRpgOpDO, RyResText(kTxtRpgHIVAL), ""); }

void JnRPGGenerator::GenWhileEnd()
{
    WriteEmptyCommentLine();
    GenElseLine();
    GenLeave();
    GenEndIfLine();
    GenEndWhile();
}

void JnRPGGenerator::GenEndWhile()
{
    CalcLine("", kTxtRpgOpENDDO, "", "");
    PrintfComment("%s", RyResText(kTxtRpgEndWhileLoop));
    WriteEmptyCommentLine();
}

void JnRPGGenerator::GenDo(const char* pszFactor2, const char* pszResult, int iLength, int iDecimals)
{
    GenCalcSpec("", RyResText(kTxtRpgOpDO), pszFactor2, pszResult ? pszResult : "", iLength, iDecimals, 0, 0, 0, 0, "",
                1);
}

void JnRPGGenerator::GenDoWhileEqual(const char* pszFactor1, const char* pszFactor2)
{
    CalcLine(pszFactor1, kTxtRpgOpDOWEQ, pszFactor2, "");
}

void JnRPGGenerator::GenIterate() { CalcLine("", kTxtRpgOpITER, "", ""); }

void JnRPGGenerator::GenLeave() { CalcLine("", kTxtRpgOpLEAVE, "", ""); }

void JnRPGGenerator::GenTestBit(const char* pszBits, const char* pszField, int iIndicator, int fEqualPosition)
{
    GenCalcSpec("", RyResText(kTxtRpgOpTESTB), pszBits, pszField, 0, -1, 0, fEqualPosition ? 0 : iIndicator, 0,
                fEqualPosition ? iIndicator : 0, "", 1);
}

void JnRPGGenerator::GenSelect() { CalcLine("", kTxtRpgOpSELEC, "", ""); }

void JnRPGGenerator::GenEndSelect() { CalcLine("", kTxtRpgOpENDSL, "", ""); }

void JnRPGGenerator::GenExecuteSubroutine(const char* pszName) { CalcLine("", kTxtRpgOpEXSR, pszName, ""); }

void JnRPGGenerator::GenGotoExit()
{
    RY_ASSERT(m_pkCurFnc, return);
    char szName[256];
    CalcLine("", kTxtRpgOpGOTO, m_pkCurFnc->pszGetFNEZName(szName), "");
}

void JnRPGGenerator::GenCommit() { CalcLine("", kTxtRpgOpCOMIT, "", ""); }

void JnRPGGenerator::GenRollback() { CalcLine("", kTxtRpgOpROLBK, "", ""); }

void JnRPGGenerator::GenClear(const char* pszName, const char* pszComment)
{
    CalcLine("", kTxtRpgOpCLEAR, pszName, "", pszComment);
}

void JnRPGGenerator::GenWrite(const char* pszName, const char* pszComment)
{
    CalcLine("", kTxtRpgOpWRITE, pszName, "", pszComment);
}
