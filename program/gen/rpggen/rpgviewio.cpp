// One file operation of an RPG program with its status handling: the operation with its
// resulting indicators, then the moves of "*View status" the indicators and the file status
// call for; and the move of one status value.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/rpggen.h"

#include <cstdio>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_vio";
constexpr char kSuccessful[] = "*Successful";
constexpr char kError[] = "*Error";
constexpr char kEndOfView[] = "*End of view";
constexpr char kBeginningOfView[] = "*Beginning of view";
constexpr char kInstanceNotFound[] = "*Instance not found";
constexpr char kInstanceLocked[] = "*Instance locked";
constexpr char kFileStatus[] = "YYFSTS";
constexpr char kRecordLocked[] = "01218";
} // namespace

// The indicator numbers say both what RPG tests and which status follows: 96 in any place gives
// "*Instance not found", 99 in the second the error test, and 95, 97 or 98 in the third a status
// of its own; 0 matches none of them. A CHAIN with 96, 99, 0 and fReset writes the "*Successful"
// move, the CHAIN, a move conditioned on 96, then the test of 99.
void JnRPGGeneratorBase::GenViewIOCalc(const char* pszFactor1, int iOpId, const char* pszFactor2, int iInd1, int iInd2,
                                       int iInd3, int fReset)
{
    // The moves after the operation run only when an indicator calls for them, so success has to
    // be set beforehand. A second operation of the same statement passes 0 to keep the status the
    // first one left.
    if (fReset) {
        GenSetViewStatus(0, kSuccessful);
        WriteEmptyCommentLine();
    }
    RPGCalc(*this, pszFactor1 ? pszFactor1 : "", iOpId, pszFactor2 ? pszFactor2 : "", "", 0, -1, iInd1, iInd2, iInd3);
    if (iInd1 == 96 || iInd2 == 96 || iInd3 == 96) GenSetViewStatus(96, kInstanceNotFound);
    // SETLL turns its third indicator on when a record has exactly this key, so "not found" is the
    // off state: -95 conditions the move on N95.
    if (iInd3 == 95)
        GenSetViewStatus(-95, kInstanceNotFound);
    else if (iInd3 == 98)
        GenSetViewStatus(98, kEndOfView);
    else if (iInd3 == 97)
        GenSetViewStatus(97, kBeginningOfView);
    // Without "*View status", or without both values the test sets, the test is left out
    // with its moves.
    if (iInd2 == 99 && (fHasViewStatusValue(kError) || fHasViewStatusValue(kInstanceLocked))) {
        // OPEN and CLOSE get one move conditioned on 99, without a look at the file status for a
        // locked record.
        if (iOpId == kTxtRpgOpOPEN || iOpId == kTxtRpgOpCLOSE) {
            GenSetViewStatus(99, kError);
        } else {
            char szIndicator[32];
            std::snprintf(szIndicator, sizeof szIndicator, "*IN%02d", 99);
            RPGCalc(*this, szIndicator, kTxtRpgOpIFEQ, RyResText(kTxtRpgON), "");
            RPGCalc(*this, kFileStatus, kTxtRpgOpIFEQ, kRecordLocked, "");
            // The moves in both branches carry no indicator because the surrounding IFs already
            // decide. If the function has only one of the two values, the other branch stays
            // empty, but IF, ELSE and both ENDIFs are still written.
            GenSetViewStatus(0, kInstanceLocked);
            GenElseLine();
            GenSetViewStatus(0, kError);
            GenEndIfLine();
            GenEndIfLine();
        }
    }
    WriteEmptyCommentLine();
}

int JnRPGGeneratorBase::fHasViewStatusValue(const char* pszValue)
{
    if (!m_pkCurFnc || !pszValue) return 0;
    JnGenRPGFld* pStatus = pkGetEnvironmentFld(m_pkCurFnc, RyResText(kTxtCppViewStatusField));
    return pStatus && pkGetEnvironmentValueFld(pStatus, pszValue);
}

// A positive iIndicator conditions the move on that indicator being on, a negative one on its
// being off, and 0 leaves it unconditioned. Nothing is written when the function lacks the status
// field or the value.
void JnRPGGeneratorBase::GenSetViewStatus(int iIndicator, const char* pszValue)
{
    RY_ASSERT(pszValue, return);
    if (!m_pkCurFnc) return;
    JnGenRPGFld* pStatus = pkGetEnvironmentFld(m_pkCurFnc, RyResText(kTxtCppViewStatusField));
    JnGenRPGFld* pValue = pStatus ? pkGetEnvironmentValueFld(pStatus, pszValue) : nullptr;
    if (!pValue) return;
    char szValue[256] = "", szStatus[256] = "";
    RyString strLiteral;
    pStatus->GetValue(pValue->pobjGetRealObject(), strLiteral, pStatus->pkGetQueryStore());
    WriteAt(5, "C");
    if (iIndicator > 0)
        PrintfAt(9, "%d", iIndicator);
    else if (iIndicator < 0)
        PrintfAt(8, "%s%d", "N", -iIndicator);
    // The operation, factor 2, the result and the literal in the dialect's columns.
    WriteAt(m_rDialect.aiStatusMoveColumns[0], RyResText(kTxtRpgOpMOVE));
    WriteAt(m_rDialect.aiStatusMoveColumns[1], pValue->pszGetImplName(szValue));
    WriteAt(m_rDialect.aiStatusMoveColumns[2], pStatus->pszGetImplName(szStatus));
    PrintfAt(m_rDialect.aiStatusMoveColumns[3], "%15s", strLiteral.c_str());
    // The calls above fill a single source line piece by piece; this ends it.
    Write("\n");
}
