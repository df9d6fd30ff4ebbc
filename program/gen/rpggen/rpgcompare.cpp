// The RPG generators' comparison lines: two operands, a whole variable field by field through
// the flag "YZVTVC", an array element by element through the flag "ZZARFL"; each leaves its
// IF open for the caller.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"

#include "actiondiagram/assign/jnadlex.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/rpggen.h"

namespace {
// Opens an IF for two operands and leaves the ENDIF to the caller. GenCompareTokens looks at
// whether each side is a whole variable, an unset array or a simple operand and passes the work
// on; GenCompareNode does the same for one side against ready text. Comparisons over several
// fields or elements first settle a one-character flag and then test that flag. Apart from
// internal failures, each path leaves exactly one IF open, even where the comparison cannot be
// made, so the caller's ENDIF always finds its match.
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpgs_ins";

// The continuation of a comparison over the later elements of an array: IFNE goes on with
// ORNE, the others with their AND.
int iArrayContinuation(int iOp)
{
    // An array is equal to a value when all its elements are, hence AND, but differs from it as
    // soon as one element does, hence OR. An operation not listed is returned as it is.
    switch (iOp) {
    case kTxtRpgOpIFEQ: return kTxtRpgOpANDEQ;
    case kTxtRpgOpIFNE: return kTxtRpgOpORNE;
    case kTxtRpgOpIFGE: return kTxtRpgOpANDGE;
    case kTxtRpgOpIFGT: return kTxtRpgOpANDGT;
    case kTxtRpgOpIFLE: return kTxtRpgOpANDLE;
    case kTxtRpgOpIFLT: return kTxtRpgOpANDLT;
    default: return iOp;
    }
}

// The variable's field of the model object, or null.
JnObj* pobjFieldOf(RyVariable* pVar, JnObj* pObj)
{
    // Fields are matched by object identity, not by name.
    if (!pVar || !pObj) return nullptr;
    for (JnObj* p : pVar->rFields())
        if (p == pObj) return p;
    return nullptr;
}

// An array whose element is not loaded for the position: compared element by element.
int fIsUnsetArray(JnGenRPGFld* pFld, int iOperand)
{
    // An array whose element is already loaded for this position acts as a simple operand and is
    // not expanded.
    if (!pFld || !pFld->fIsArray()) return 0;
    JnRPGFldImpl* pImpl = pFld->pkGetImpl();
    return !pImpl || !pImpl->fIsOperandSet(iOperand);
}
} // namespace

// ---- Plain writers. ----

void JnRPGGeneratorBase::GenCalcText(const char* pszFactor1, int iOp, const char* pszFactor2, const char* pszComment)
{
    GenCalcSpec(pszFactor1, RyResText(iOp), pszFactor2, "", 0, -1, 0, 0, 0, 0, pszComment, 1);
}

// A missing factor suppresses the whole line, unlike GenCalcText, which passes on what it gets.
// When the line is an IF, the caller's ENDIF is then left without one.
void JnRPGGeneratorBase::GenCalcTextChecked(const char* pszFactor1, int iOp, const char* pszFactor2)
{
    RY_ASSERT(pszFactor1 && pszFactor2, return);
    GenCalcText(pszFactor1, iOp, pszFactor2, nullptr);
}

void JnRPGGeneratorBase::GenCalcFieldText(JnGenRPGFld* pField, int iOp, const char* pszFactor2)
{
    RY_ASSERT(pField, return);
    // Position 0 is factor 1, so the field appears under the operand name that holds for that
    // side.
    char sz[256] = "";
    GenCalcText(pField->pszGetOperandName(sz, 0, 0), iOp, pszFactor2, nullptr);
}

void JnRPGGeneratorBase::GenCalcTwoFields(JnGenRPGFld* pField1, int iOp, JnGenRPGFld* pField2)
{
    GenCalcWithResultObj(pField1, RyResText(iOp), pField2, nullptr, 1, 0);
}

// ---- Comparisons. ----

int JnRPGGeneratorBase::GenCompareTokens(JnADExprNode* pLeft, int iOp, JnADExprNode* pRight)
{
    JnADToken* pLeftToken = pLeft ? pLeft->pkGetToken() : nullptr;
    JnADToken* pRightToken = pRight ? pRight->pkGetToken() : nullptr;
    RY_ASSERT(pLeftToken && pRightToken, return 10265);
    // A context token stands for a whole variable and has no single field, so these cases must be
    // settled before a field is looked up for either side.
    const int fLeftContext = pLeftToken->fIsContext();
    const int fRightContext = pRightToken->fIsContext();
    if (fLeftContext && fRightContext) return GenCompareVariables(pLeftToken->pkGetVar(), iOp, pRightToken->pkGetVar());
    if (fLeftContext || fRightContext) return GenCompareVariableField(pLeft, iOp, pRight);
    const int fLeftArray = fIsUnsetArray(pkGetExprGenFld(pLeft), 0);
    const int fRightArray = fIsUnsetArray(pkGetExprGenFld(pRight), 1);
    // Two arrays or two simple operands go into one line. Only a mixed pair needs the elements
    // taken one by one.
    if (fLeftArray == fRightArray) {
        GenCalcWithResultTokens(pLeft, iOp, pRight, nullptr, 0);
        return 1;
    }
    // The right side is named for position 1, factor 2, since it stays there on each element's
    // line.
    if (fLeftArray) return GenCompareArray(pkGetExprGenFld(pLeft), iOp, OperandName(pRight, 1).c_str());
    // The IF stays balanced: a comparison that never holds.
    JnObj* pObj = pkGenError(kMsgCppCompareArrayRight);
    fJnErrorLog(pObj, pkGetCurBlock(), kMsgCppCompareArrayRight);
    GenCalcText(RyResText(kTxtRpgON), kTxtRpgOpIFNE, RyResText(kTxtRpgON), nullptr);
    return kMsgCppCompareArrayRight;
}

int JnRPGGeneratorBase::GenCompareNode(JnADExprNode* pNode, int iOp, const char* pszText)
{
    RY_ASSERT(pNode && pszText, return 10265);
    // A context token has no field of its own, so it never counts as an array and is written by
    // its operand name.
    JnGenRPGFld* pFld = pNode->pkGetToken() && !pNode->pkGetToken()->fIsContext() ? pkGetExprGenFld(pNode) : nullptr;
    if (fIsUnsetArray(pFld, 0)) return GenCompareArray(pFld, iOp, pszText);
    GenCalcText(OperandName(pNode, 0).c_str(), iOp, pszText, nullptr);
    return 1;
}

// Only fields present in both variables take part. If there are none, the flag stays on and the
// variables count as equal.
int JnRPGGeneratorBase::GenCompareVariables(RyVariable* pLeft, int iOp, RyVariable* pRight)
{
    RY_ASSERT(pLeft && pRight, return 10265);
    const char* pszFlag = RyResText(kTxtRpgWorkYZVTVC);
    // The length of 1 on this first line defines the flag, so the MOVEL lines in the loop can pass
    // 0.
    GenCalcSpec("", RyResText(kTxtRpgOpMOVEL), RyResText(kTxtRpgON), pszFlag, 1, -1, 0, 0, 0, 0, "", 1);
    for (JnObj* pField : pLeft->rFields()) {
        if (!pobjFieldOf(pRight, pField)) continue;
        JnGenRPGFld* pLeftFld = pkGetGenFld(pLeft, pField, nullptr);
        JnGenRPGFld* pRightFld = pkGetGenFld(pRight, pField, nullptr);
        RY_ASSERT(pLeftFld && pRightFld, continue);
        // One differing field is enough to turn the flag off, and nothing turns it on again. Each
        // of these IFs is closed at once, so none is left open when the flag is tested.
        GenCalcWithResultObj(pLeftFld, RyResText(kTxtRpgOpIFNE), pRightFld, nullptr, 1, 0);
        GenCalcSpec("", RyResText(kTxtRpgOpMOVEL), RyResText(kTxtRpgOFF), pszFlag, 0, -1, 0, 0, 0, 0, "", 1);
        GenEndIfLine();
    }
    // IFEQ holds if every shared field matched. IFNE holds if at least one differed.
    GenCalcText(pszFlag, iOp, RyResText(kTxtRpgON), nullptr);
    return 1;
}

// Compares the one field that the variable shares with the other operand; the rest of the variable
// plays no part.
int JnRPGGeneratorBase::GenCompareVariableField(JnADExprNode* pLeft, int iOp, JnADExprNode* pRight)
{
    JnADToken* pLeftToken = pLeft ? pLeft->pkGetToken() : nullptr;
    JnADToken* pRightToken = pRight ? pRight->pkGetToken() : nullptr;
    RY_ASSERT(pLeftToken && pRightToken, return 10265);
    const int fLeftContext = pLeftToken->fIsContext();
    JnADToken* pContext = fLeftContext ? pLeftToken : pRightToken;
    JnADExprNode* pOther = fLeftContext ? pRight : pLeft;
    RyVariable* pVar = pContext->pkGetVar();
    JnObj* pField = pobjFieldOf(pVar, pOther->pkGetToken()->pobjGetObject());
    if (!pField) {
        // With no such field in the variable, the line compares on with off and never holds,
        // whatever iOp asked for. The caller still gets its open IF.
        GenCalcText(RyResText(kTxtRpgON), kTxtRpgOpIFEQ, RyResText(kTxtRpgOFF), nullptr);
        return 1;
    }
    JnGenRPGFld* pVarFld = pkGetGenFld(pVar, pField, nullptr);
    JnGenRPGFld* pOtherFld = pkGetExprGenFld(pOther);
    RY_ASSERT(pVarFld && pOtherFld, return 10265);
    // The sides keep their order because greater and less are not symmetric: swapping them would
    // turn A > B into B > A.
    if (fLeftContext)
        GenCalcWithResultObj(pVarFld, RyResText(iOp), pOtherFld, nullptr, 0, 0);
    else
        GenCalcWithResultObj(pOtherFld, RyResText(iOp), pVarFld, nullptr, 0, 0);
    return 1;
}

// For IFEQ and three elements the lines are IFEQ, ANDEQ, ANDEQ, set the flag on, ELSE, set it off,
// ENDIF, and then an IFEQ on the flag. The outcome of iOp is already in the flag, so the last test
// is IFEQ for every operation.
int JnRPGGeneratorBase::GenCompareArray(JnGenRPGFld* pArray, int iOp, const char* pszText)
{
    RY_ASSERT(pArray && pszText && pArray->pkGetImpl(), return 10265);
    char szName[256] = "";
    // Without element fields the array is compared as one operand, so no ELSE stands alone.
    if (pArray->rkGetElements().iGetLength() == 0) {
        GenCalcText(pArray->pszGetOperandName(szName, 0, 0), iOp, pszText, nullptr);
        return 1;
    }
    int iElement = 0;
    for (JnObj* pElement : pArray->rkGetElements()) {
        JnGenRPGFld* pElemFld = pArray->pkGetFnc()->pkGetGenFld(pArray->pkGetVariable(), pElement, nullptr);
        RY_ASSERT(pElemFld, return 10265);
        char sz[256] = "";
        // Only the first element opens the IF; the later ones must continue it, or each would need
        // an ENDIF of its own.
        GenCalcText(pElemFld->pszGetImplName(sz), iElement == 0 ? iOp : iArrayContinuation(iOp), pszText, nullptr);
        ++iElement;
    }
    const char* pszFlag = RyResText(kTxtRpgWorkZZARFL);
    GenCalcSpec("", RyResText(kTxtRpgOpMOVEL), RyResText(kTxtRpgON), pszFlag, 1, -1, 0, 0, 0, 0, "", 1);
    GenElseLine();
    GenCalcSpec("", RyResText(kTxtRpgOpMOVEL), RyResText(kTxtRpgOFF), pszFlag, 1, -1, 0, 0, 0, 0, "", 1);
    GenEndIfLine();
    GenCalcText(pszFlag, kTxtRpgOpIFEQ, RyResText(kTxtRpgON), nullptr);
    return 1;
}
