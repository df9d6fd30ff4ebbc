// Moves of whole data structures in RPG programs: the host copy between two structures, the
// occurrence statements of a variable that occurs several times, and the parameter lines of a
// function's parameter variables.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/rpggen.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_mov";
// Returned when an assertion fails. It differs from 1, which means both that a statement was
// generated and that it was skipped.
constexpr int kInternalFailure = 10265;
constexpr char kCopyProgram[] = "'YRYCPYDS'";
constexpr char kCopyLength[] = "YZCDSL";

// The byte count line of a host copy.
void CopyLength(JnRPGGeneratorBase& gen, int iBytes)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%d", iBytes);
    // On a PARM line the program call first moves factor 2 into the result field. The byte count
    // therefore stands as a numeric literal in factor 2, and the line itself defines the result
    // field with 13 digits and no decimals.
    RPGCalc(gen, "", kTxtRpgOpPARM, sz, kCopyLength, 13, 0);
}
} // namespace

// Writes a CALL of the copy program with three PARM lines: the structure of pB, the structure of
// pA, then the byte count. RPG passes parameters by position, so the PARM lines have to follow the
// CALL directly and in this order. Structures of 120 and 80 bytes give a count of 80.
void JnRPGGeneratorBase::GenCopyDS(JnRPGGenVar* pA, JnRPGGenVar* pB)
{
    RY_ASSERT(pA && pB, return);
    char szA[256] = "", szB[256] = "";
    RPGCalc(*this, "", kTxtRpgOpCALL, kCopyProgram, "", 0, -1, 0, 0, 99);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", pB->pszCopyName(szB, 0));
    RPGCalc(*this, "", kTxtRpgOpPARM, "", pA->pszCopyName(szA, 0));
    // The copy never runs past the end of the smaller structure.
    CopyLength(*this, std::min(pA->iGetByteLength(), pB->iGetByteLength()));
}

// Copies between the two name forms, 0 and 1, of one variable's record in the top function.
// fSecondFirst swaps the first two parameters and so reverses the roles of the two forms. Both
// forms belong to the same record, so its own length serves as the count and no minimum is needed.
void JnRPGGeneratorBase::GenCopyVarDS(RyVariable* pVar, int fSecondFirst)
{
    RY_ASSERT(pVar && m_pkTopFnc, return);
    JnRPGGenVar* pRecord = m_pkTopFnc->pkGetGenVar(pVar);
    RY_ASSERT(pRecord, return);
    char szFirst[256] = "", szSecond[256] = "";
    pRecord->pszCopyName(szFirst, 0);
    pRecord->pszCopyName(szSecond, 1);
    RPGCalc(*this, "", kTxtRpgOpCALL, kCopyProgram, "", 0, -1, 0, 0, 99);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", fSecondFirst ? szSecond : szFirst);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", fSecondFirst ? szFirst : szSecond);
    CopyLength(*this, pRecord->iGetByteLength());
}

int JnRPGGeneratorBase::GenUseOccurrenceStatement(JnADBlock* pBlock, int)
{
    RY_ASSERT(m_pkCurFnc, return kInternalFailure);
    JnADParameter* pMulti = pkGetInstructionToken(1, pBlock);
    JnADParameter* pIndex = pkGetInstructionToken(2, pBlock);
    // Without its variable and index the statement's code is skipped, as an unsupported one's is.
    if (!pMulti || !pIndex || !pMulti->fHasVariable() || !pIndex->fHasVariable()) {
        ReportWarning(kMsgCppUnsupportedInstruction);
        return 1;
    }
    RyVariable* pVar = pMulti->pkGetVar();
    JnObj* pField = pIndex->pobjGetField(0);
    // An index without a field ends the statement here with no warning and no code.
    if (!pVar || !pIndex->pkGetVar() || !pField) return 1;
    if (!pVar->fIsMulti()) {
        ReportWarning(kMsgRpgUseOccurrenceNotMultiple, pVar->pszName());
        return 1;
    }
    return GenOccurrence(pVar, pIndex->pkGetVar(), pField, 1);
}

// Writes one line with the dialect's occurrence operation. With fSet the index stands in factor 1
// and selects the current occurrence of the structure; without it the index is the result field
// and receives the number of the current occurrence.
int JnRPGGeneratorBase::GenOccurrence(RyVariable* pVar, RyVariable* pIndexVar, JnObj* pIndexField, int fSet)
{
    RY_ASSERT(pVar && pIndexVar && pIndexField && m_pkCurFnc, return kInternalFailure);
    if (!pVar->fIsMulti()) {
        ReportWarning(kMsgRpgUseOccurrenceNotMultiple, pVar->pszName());
        return 1;
    }
    // A variable without fields has no subfields to position, so nothing is written and the result
    // still counts as success.
    if (pVar->rFields().iGetLength() == 0) return 1;
    JnRPGGenVar* pRecord = m_pkCurFnc->pkGetGenVar(pVar);
    RY_ASSERT(pRecord, return kInternalFailure);
    JnGenRPGFld* pIndex = m_pkCurFnc->pkGetGenFld(pIndexVar, pIndexField, nullptr);
    RY_ASSERT(pIndex, return kInternalFailure);
    char szIndex[256] = "", szDS[256] = "";
    // The operation accepts only a whole number as occurrence, so a character index or one with
    // decimals is refused before any line is written.
    if (pIndex->eGetFieldType() != FLD_NUMERIC || pIndex->iGetDecimalsLength() > 0) {
        // The statement writes nothing; the warning says which field and statement.
        std::string strStatement;
        if (m_pkCurBlock) {
            char szText[1025] = "";
            m_pkCurBlock->pszGetStatementText(szText, sizeof szText);
            strStatement = szText;
        }
        ReportWarning(kMsgRpgOccurrenceIndexNotInteger, pIndexField->pszGetName(), strStatement.c_str());
        // The message number is returned instead of 1, so a caller can tell this refusal from the
        // skipped cases above.
        return kMsgRpgOccurrenceIndexNotInteger;
    }
    // The name form follows the place of the index on the line: form 0 as factor 1, form 2 as
    // result field.
    pIndex->pszGetOperandName(szIndex, fSet ? 0 : 2, 0);
    pRecord->pszCopyName(szDS, 0);
    const int iOp = m_rDialect.iOccurOp;
    if (fSet)
        RPGCalc(*this, szIndex, iOp, szDS, "");
    else
        RPGCalc(*this, "", iOp, szDS, szIndex);
    return 1;
}

// Writes the PARM lines for a function's parameters. Under any parameter interface other than 1 a
// single line with the PZ name stands for them all; under interface 1 the return status comes
// first, then one structure per variable. Parameters are matched by position, so caller and called
// program must both keep this order.
void JnRPGGeneratorBase::GenVariableParms(JnGenRPGFnc* pFnc, int iNameForm)
{
    RY_ASSERT(pFnc, return);
    char sz[256] = "", sz2[256] = "";
    if (iGetParameterInterface() != 1) {
        RPGCalc(*this, "", kTxtRpgOpPARM, "", pFnc->pszGetPZName(sz));
        return;
    }
    if (JnGenRPGFld* pStatus = pkGetEnvironmentFld(pFnc, "*Returning status")) {
        // Only the top function gets a factor 2, whose value the call moves into the result field.
        // The two names stand on the same line and so need separate buffers.
        const char* pszFactor2 = pFnc->fIsTopFunction() ? pStatus->pszGetNameForm(sz2, 0) : "";
        const int fNumeric = pStatus->eGetFieldType() == FLD_NUMERIC;
        RPGCalc(*this, "", kTxtRpgOpPARM, pszFactor2, pStatus->pszGetNameForm(sz, iNameForm), pStatus->iGetLength(),
                fNumeric ? pStatus->iGetDecimalsLength() : -1);
    }
    // The first pass takes the input variables, the second the output and return variables, each
    // in declaration order. Output A, input B and input C give the lines B, C, A.
    for (int fOutputs = 0; fOutputs <= 1; ++fOutputs) {
        for (RyVariable* pVar : pFnc->rkGetVariables()) {
            const RyVarClass eClass = pVar->eClass();
            const int fTake = fOutputs ? eClass == VC_Output || eClass == VC_Returns : eClass == VC_Input;
            // Variables of other classes are no parameters, and one without fields has no
            // structure to pass.
            if (!fTake || pVar->rFields().iGetLength() == 0) continue;
            JnRPGGenVar* pRecord = pFnc->pkGetGenVar(pVar);
            RY_ASSERT(pRecord, return);
            PrintfComment("%s", pVar->pszName());
            RPGCalc(*this, "", kTxtRpgOpPARM, "", pRecord->pszCopyName(sz, iNameForm));
        }
    }
}
