// The RPG generators' assignments and arithmetic: Z-ADD and MOVEL into a field, whole arrays
// filled element by element, the arithmetic and string operators of expressions into their
// work fields (a work field is defined by the line that sets it), substring, and the small
// one-line operations other statements use.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/rpgframeutil.h"
#include "program/gen/base/dbfile/jngensym.h"

#include "actiondiagram/assign/jnadlex.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/gendriver.h"
#include "resources/ids/rpggen.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The loads a field's implementation needs before the field stands in the position.
void Access(JnGenRPGFld* pField, int iOperand)
{
    // The positions used throughout are 0 for factor 1, 1 for factor 2 and 2 for the result. A
    // null field, or one without an implementation, writes nothing.
    if (JnRPGFldImpl* pImpl = pField ? pField->pkGetImpl() : nullptr) pImpl->GenOperandAccess(iOperand, 0, nullptr);
}
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpgs_asn";

const char* psz(const char* p) { return p ? p : ""; }

// Numbers, dates, times and timestamps are set with Z-ADD; a timestamp in the host's own form
// is no number.
int fIsNumericLike(JnGenRPGFld* pFld)
{
    return pFld->eGetFieldType() == FLD_NUMERIC || (pFld->fIsDateTimeType() && !pFld->fIsHostTimestamp());
}

// A text as a quoted literal, its apostrophes doubled.
std::string Quoted(const char* pszText)
{
    // O'Neil becomes 'O''Neil'; a null text becomes the empty literal ''.
    std::string str = "'";
    for (const char* p = psz(pszText); *p; ++p) {
        str += *p;
        if (*p == '\'') str += '\'';
    }
    return str + "'";
}
} // namespace

// ---- Calculations that define their result field. ----

JnGenRPGFld* JnRPGGeneratorBase::pkGetValueScopeFld(JnGenRPGFld* pFld)
{
    // A value has to be measured by the field it belongs to, so the field of its scope object
    // takes its place. Other fields, null, and a value without a scope come back as they are.
    if (!pFld || !pFld->fIsValue()) return pFld;
    JnObj* pValue = pFld->pobjGetRealObject();
    JnObj* pScope = pValue ? pValue->pobjGetScope() : nullptr;
    return pScope ? pkGetGenFld(nullptr, pScope, nullptr) : pFld;
}

JnGenRPGFld* JnRPGGeneratorBase::pkGetOperandLengthFld(JnADExprNode* pNode)
{
    JnADToken* pToken = pNode ? pNode->pkGetToken() : nullptr;
    // Null stands for a missing node or token and also for a context token, which has no single
    // length. GenCalcWithResultTokens tells these apart by checking whether the factor itself was
    // given.
    if (!pToken || pToken->fIsContext()) return nullptr;
    JnGenRPGFld* pFld = pkGetExprGenFld(pNode);
    RY_ASSERT(pFld, return nullptr);
    return pkGetValueScopeFld(pFld);
}

void JnRPGGeneratorBase::GenCalcWithResultTokens(JnADExprNode* pFactor1, int iOpId, JnADExprNode* pFactor2,
                                                 JnADExprNode* pResult, int fInteger)
{
    const std::string strFactor1 = pFactor1 ? OperandName(pFactor1, 0) : std::string();
    std::string strFactor2 = pFactor2 ? OperandName(pFactor2, 1) : std::string();
    std::string strResult;
    JnGenRPGFld* pResultFld = nullptr;
    // A context result gives its name only. pResultFld then stays null, and the line defines no
    // field.
    if (JnADToken* pToken = pResult ? pResult->pkGetToken() : nullptr) {
        if (!pToken->fIsContext()) {
            pResultFld = pkGetExprGenFld(pResult);
            RY_ASSERT(pResultFld, return);
        }
        strResult = OperandName(pResult, 2);
    }
    // The number after the colon is how many blanks CAT puts between the operands. With 0 the
    // second operand directly follows the last nonblank character of the first: 'AB  ' and 'CD'
    // give 'ABCD'.
    if (iOpId == kTxtRpgOpCAT) strFactor2 += ":0";
    int iLength = 0;
    // Length 0 with decimals -1 is the pair used in this code for a line that defines no field.
    // Integer operations ask for 0 decimals instead.
    int iDecimals = fInteger ? 0 : -1;
    if (pResultFld && pResultFld->fIsTemporary() && m_rDialect.fLongFields) {
        JnGenRPGFld* pLeft = pkGetOperandLengthFld(pFactor1);
        JnGenRPGFld* pRight = pkGetOperandLengthFld(pFactor2);
        // A factor that is given but cannot be measured ends the method before any line is
        // written. A factor that is absent, as both are for MVR, is no obstacle.
        if ((pFactor1 && !pLeft) || (pFactor2 && !pRight)) return;
        auto* pTemp = static_cast<JnRPGTmpFld*>(pResultFld);
        pTemp->SetCalcResult(1);
        if (pTemp->eGetFieldType() == FLD_CHARACTER) {
            // RPG IV sizes a character result by its operands.
            const int iSum = (pLeft ? pLeft->iGetLength() : 0) + (pRight ? pRight->iGetLength() : 0);
            // Operands of 20 and 30 characters give a result of 50, up to the cap of
            // kLongestRPGIVField. The new length is stored in the work field, so a later operation
            // that uses it as an operand measures the right size.
            pTemp->SetLength(std::min(iSum, kLongestRPGIVField));
            if (pLeft && pRight && pLeft->eGetFieldAS400Type(1) == AS_UNICODE &&
                pRight->eGetFieldAS400Type(1) == AS_UNICODE)
                pTemp->SetUnicodeResult(1);
            // A UCS-2 result is declared among the cast work fields.
            iLength = pTemp->fIsUnicodeResult() ? 0 : pTemp->iGetLength();
        } else {
            iLength = pTemp->iGetLength();
        }
        if (!fInteger) iDecimals = pTemp->iGetDecimalsLength();
    } else if (pResultFld && pResultFld->fIsTemporary()) {
        // Without long fields the work field keeps the length it already has, and the operands
        // play no part in it.
        iLength = pResultFld->iGetLength();
        if (!fInteger) iDecimals = pResultFld->iGetDecimalsLength();
    }
    GenCalcSpec(strFactor1.c_str(), RyResText(iOpId), strFactor2.c_str(), strResult.c_str(), iLength, iDecimals, 0, 0,
                0, 0, "", 1);
}

void JnRPGGeneratorBase::GenCalcWithResultObj(JnGenRPGFld* pFactor1, const char* pszOpCode, JnGenRPGFld* pFactor2,
                                              JnGenRPGFld* pResult, int fPrepare, int fHalfAdjust)
{
    // The loads are lines of their own and have to stand before the calculation that uses the
    // loaded operands. Callers that pass 0 get no loads here and no closing step after the line.
    if (fPrepare) {
        if (JnRPGFldImpl* pImpl = pFactor1 ? pFactor1->pkGetImpl() : nullptr) pImpl->GenOperandAccess(0, 0, nullptr);
        if (JnRPGFldImpl* pImpl = pFactor2 ? pFactor2->pkGetImpl() : nullptr) pImpl->GenOperandAccess(1, 0, nullptr);
        if (JnRPGFldImpl* pImpl = pResult ? pResult->pkGetImpl() : nullptr) pImpl->GenOperandAccess(2, 0, nullptr);
    }
    int iLength = 0;
    int iDecimals = -1;
    if (pResult && pResult->fIsTemporary()) {
        if (m_rDialect.fLongFields) {
            auto* pTemp = static_cast<JnRPGTmpFld*>(pResult);
            pTemp->SetCalcResult(1);
            // RPG IV sizes a character result by its operands.
            if (pTemp->eGetFieldType() == FLD_CHARACTER) {
                auto Length = [&](JnGenRPGFld* pFld) {
                    // An absent factor counts as 0. For a plain assignment, which has no factor 1,
                    // a character work field so gets the length of its source: a 12-character
                    // source makes it 12 long.
                    JnGenRPGFld* pOf = pFld ? pkGetValueScopeFld(pFld) : nullptr;
                    return pOf ? pOf->iGetLength() : 0;
                };
                pTemp->SetLength(std::min(Length(pFactor1) + Length(pFactor2), kLongestRPGIVField));
            }
        }
        // Only a temporary result passes its length and decimals on, since such a field is defined
        // by the line that sets it. Other results keep 0 and -1.
        iLength = pResult->iGetLength();
        iDecimals = pResult->iGetDecimalsLength();
    }
    // All three names are needed in the same call, so each has its own buffer; an absent operand
    // leaves its buffer empty.
    char sz1[256] = "", sz2[256] = "", szResult[256] = "";
    if (pFactor1) pFactor1->pszGetOperandName(sz1, 0, 0);
    if (pFactor2) pFactor2->pszGetOperandName(sz2, 1, 0);
    if (pResult) pResult->pszGetOperandName(szResult, 2, 0);
    GenCalcSpec(sz1, pszOpCode, sz2, szResult, iLength, iDecimals, fHalfAdjust, 0, 0, 0, "", 1);
    // The result's implementation gets its turn after the line, when the new value is in place.
    // Moving this before GenCalcSpec would have it work on the old value.
    if (JnRPGFldImpl* pImpl = fPrepare && pResult ? pResult->pkGetImpl() : nullptr) pImpl->PrepareOperand(0, nullptr);
}

void JnRPGGeneratorBase::GenMoveArray(const char* pszResult, const char* pszFactor2, int fPad)
{
    GenCalcSpec("", RyResText(kTxtRpgOpMOVEA), psz(pszFactor2), psz(pszResult), 0, -1, 0, 0, 0, 0, "", fPad);
}

// ---- Small calculation lines. ----

int JnRPGGeneratorBase::GenLeaveStatement(JnADBlock* pStatement)
{
    // A LEAVE outside any DO group is no statement the host takes: the Break is refused.
    if (fIsBreakOutsideLoop(pStatement)) {
        JnGenRPGFnc* pFnc = pkGetCurFnc();
        JnObj* pFunction = pFnc ? pFnc->pobjGetRealObject() : nullptr;
        pkGenError(kMsgBreakOutsideLoop, pFunction ? pFunction->pszGetName() : "");
        ReportBreakOutsideLoop(pFunction, pStatement);
        // The refusal returns the message number and writes no LEAVE; 1 is returned when the
        // statement was written. A caller has to compare with these values, as a plain test for
        // nonzero does not tell them apart.
        return kMsgBreakOutsideLoop;
    }
    GenLeave();
    return 1;
}

void JnRPGGeneratorBase::GenBitOn(const char* pszBits, const char* pszResult)
{
    GenCalcSpec("", RyResText(kTxtRpgOpBITON), psz(pszBits), psz(pszResult), 0, -1, 0, 0, 0, 0, "", 1);
}

void JnRPGGeneratorBase::GenAddFactors(const char* pszFactor1, const char* pszFactor2, const char* pszResult)
{
    // The line carries no length, so the result has to be defined elsewhere. The same holds for
    // the other text forms that pass 0 and -1.
    GenCalcSpec(psz(pszFactor1), RyResText(kTxtRpgOpADD), psz(pszFactor2), psz(pszResult), 0, -1, 0, 0, 0, 0, "", 1);
}

void JnRPGGeneratorBase::GenAddTokens(JnADExprNode* pLeft, JnADExprNode* pRight, JnADExprNode* pNode)
{
    GenCalcWithResultTokens(pLeft, kTxtRpgOpADD, pRight, pNode, 0);
}

void JnRPGGeneratorBase::GenParmExchange(JnGenRPGFld* pField, JnGenRPGFld* pParameter)
{
    RY_ASSERT(pField && pParameter, return);
    char szName[256] = "", szParm[256] = "";
    pField->pszGetImplName(szName);
    pParameter->pszGetImplName(szParm);
    // The field stands in both factors, which makes the exchange two-way. On a CALL, RPG copies
    // factor 2 into the parameter before the program runs and the parameter into factor 1 when it
    // returns.
    GenCalcSpec(szName, RyResText(kTxtRpgOpPARM), szName, szParm, 0, -1, 0, 0, 0, 0, "", 1);
}

// ---- Assignments. ----

void JnRPGGeneratorBase::GenAssignTokens(JnADExprNode* pTarget, JnADExprNode* pSource, int fRound)
{
    JnADToken* pTargetToken = pTarget ? pTarget->pkGetToken() : nullptr;
    JnADToken* pSourceToken = pSource ? pSource->pkGetToken() : nullptr;
    RY_ASSERT(pTargetToken && pSourceToken, return);
    const int fTargetContext = pTargetToken->fIsContext();
    const int fSourceContext = pSourceToken->fIsContext();
    // The kinds of the two sides choose the road: two contexts are assigned field by field, two
    // fields directly, and a mixed pair by finding the single field inside the variable.
    if (fTargetContext && fSourceContext) {
        GenAssignVariable(pTargetToken->pkGetVar(), pSourceToken->pkGetVar(), fRound);
        return;
    }
    if (!fTargetContext && !fSourceContext) {
        GenAssignField(pkGetExprGenFld(pTarget), pkGetExprGenFld(pSource), 0, fRound);
        return;
    }
    GenAssignVariableField(pTarget, pSource, fRound);
}

void JnRPGGeneratorBase::GenAssignVariableField(JnADExprNode* pTarget, JnADExprNode* pSource, int fRound)
{
    JnADToken* pTargetToken = pTarget ? pTarget->pkGetToken() : nullptr;
    JnADToken* pSourceToken = pSource ? pSource->pkGetToken() : nullptr;
    RY_ASSERT(pTargetToken && pSourceToken, return);
    const int fTargetContext = pTargetToken->fIsContext();
    // Exactly one side is expected to be a context, as GenAssignTokens arranges. Its variable is
    // searched for the object of the other side.
    RyVariable* pVar = fTargetContext ? pTargetToken->pkGetVar() : pSourceToken->pkGetVar();
    JnADExprNode* pOther = fTargetContext ? pSource : pTarget;
    JnObj* pObj = pOther->pkGetToken()->pobjGetObject();
    JnObj* pField = nullptr;
    if (pVar && pObj)
        for (JnObj* p : pVar->rFields())
            if (p == pObj) pField = p;
    // If the variable does not hold that field, the assignment writes nothing and reports nothing.
    if (!pField) return;
    JnGenRPGFld* pVarFld = pkGetGenFld(pVar, pField, nullptr);
    if (fTargetContext)
        GenAssignField(pVarFld, pkGetExprGenFld(pSource), 0, fRound);
    else
        GenAssignField(pkGetExprGenFld(pTarget), pVarFld, 0, fRound);
}

void JnRPGGeneratorBase::GenAssignVariable(RyVariable* pTarget, RyVariable* pSource, int fRound)
{
    RY_ASSERT(pTarget && pSource, return);
    // Assigning a variable to itself, or to one with a matching key, would only move fields onto
    // themselves.
    if (pTarget == pSource || pTarget->rKey().fMatch(pSource->rKey())) return;
    for (JnObj* pField : pTarget->rFields()) {
        int fShared = 0;
        for (JnObj* p : pSource->rFields())
            if (p == pField) fShared = 1;
        // Only the fields both variables have are assigned. A target with A, B and C and a source
        // with B, C and D give lines for B and C; A keeps its value.
        if (!fShared) continue;
        GenAssignField(pkGetGenFld(pTarget, pField, nullptr), pkGetGenFld(pSource, pField, nullptr), 1, fRound);
    }
}

void JnRPGGeneratorBase::GenAssignField(JnGenRPGFld* pTarget, JnGenRPGFld* pSource, int fPrepare, int fRound)
{
    RY_ASSERT(pTarget && pSource, return);
    // The source counts as one value if it is a stored field, no array, or an array whose element
    // is already loaded for factor 2. A whole array as the source takes the ordinary road at the
    // end.
    const int fSourceSingle = pSource->fIsStoredField() || !pSource->fIsArray() ||
                              (pSource->pkGetImpl() && pSource->pkGetImpl()->fIsOperandSet(1));
    JnRPGFldImpl* pTargetImpl = pTarget->pkGetImpl();
    // This branch is for an array as a whole. If an element of the target is loaded for the result
    // position, only that element is set, further down.
    if (pTarget->fIsArray() && !(pTargetImpl && pTargetImpl->fIsOperandSet(2)) && fSourceSingle) {
        if (fPrepare) {
            if (JnRPGFldImpl* pImpl = pSource->pkGetImpl()) pImpl->GenOperandAccess(1, 0, nullptr);
            if (pTargetImpl) pTargetImpl->GenOperandAccess(2, 0, nullptr);
        }
        // Every element gets the value through a work field shaped like the first.
        RY_ASSERT(pTarget->pkGetVariable(), return);
        JnContainer<JnObj> leaves;
        pTarget->iGetLeafFields(&leaves);
        std::unique_ptr<JnRPGTmpFld> pWork;
        for (JnObj* pLeaf : leaves) {
            JnGenRPGFld* pLeafFld = pTarget->pkGetFnc()->pkGetGenFld(pTarget->pkGetVariable(), pLeaf, nullptr);
            RY_ASSERT(pLeafFld, break);
            // The work field is made from the first leaf and filled from the source once. Three
            // leaves thus give one assignment into the work field and three out of it, and any
            // conversion or rounding of the source is done in the first. The nested calls pass no
            // prepare flag because the loads were written above.
            if (!pWork) {
                pWork = std::make_unique<JnRPGTmpFld>(pTarget->pkGetFnc(), pLeafFld);
                GenAssignField(pWork.get(), pSource, 0, fRound);
            }
            GenAssignField(pLeafFld, pWork.get(), 0, fRound);
        }
        char szName[256] = "";
        // A UCS-2 array of RPG IV goes through the UCS-2 scratch field.
        const int fUnicode = m_rDialect.fUnicode && pTarget->eGetFieldAS400Type(1) == AS_UNICODE;
        // The MOVEA has to follow the element assignments. It is written even when the array has
        // no leaves.
        GenMoveArray(fUnicode ? kUnicodeScratch : RyResText(kTxtRpgWorkYZSCRS), pTarget->pszGetImplName(szName), 1);
        // The other road leaves this step to GenCalcWithResultObj; this one returns before
        // reaching it and so does it here.
        if (fPrepare && pTargetImpl) pTargetImpl->PrepareOperand(0, nullptr);
        return;
    }
    // A numeric array is set whole by MOVEL, an element loaded for the result by Z-ADD.
    const int fZeroAdd =
        fIsNumericLike(pTarget) &&
        (!pTarget->fIsArray() || (!pTarget->fIncludesFields() && pTargetImpl && pTargetImpl->fIsOperandSet(2)));
    const char* pszOp = RyResText(fZeroAdd ? kTxtRpgOpZADD : kTxtRpgOpMOVEL);
    GenCalcWithResultObj(nullptr, pszOp, pSource, pTarget, fPrepare, fRound);
}

void JnRPGGeneratorBase::GenInitVariableFields(JnGenRPGFnc* pFnc, JnGenRPGFld* pField)
{
    RY_ASSERT(pFnc && pField && pField->pkGetVariable(), return);
    JnContainer<JnObj> leaves;
    pField->iGetLeafFields(&leaves);
    // Each leaf is initialised according to its own type, so one structure can get zeros in one
    // field and blanks in the next. A leaf without a generated field ends the loop, and the leaves
    // after it are not set.
    for (JnObj* pLeaf : leaves) {
        JnGenRPGFld* pLeafFld = pFnc->pkGetGenFld(pField->pkGetVariable(), pLeaf, nullptr);
        RY_ASSERT(pLeafFld, return);
        GenInitField(pLeafFld);
    }
}

void JnRPGGeneratorBase::GenInitField(JnGenRPGFld* pField)
{
    RY_ASSERT(pField, return);
    JnObj* pValue = pField->pGetSpecialValue(2);
    // If the field has such a value, the value's implementation name becomes the source of the
    // move; otherwise the figurative constant for the type is used.
    JnGenRPGFld* pValueFld = pValue ? pkGetGenFld(nullptr, pValue, nullptr) : nullptr;
    char szValue[256] = "", szName[256] = "";
    if (pValueFld) pValueFld->pszGetImplName(szValue);
    if (fIsNumericLike(pField)) {
        GenZeroAdd(pValueFld ? szValue : RyResText(kTxtRpgZEROS), pField->pszGetImplName(szName), 0, -1, nullptr);
        return;
    }
    // RPG IV's timestamp takes no blanks.
    if (pField->eGetFieldType() == FLD_BLOB || (m_rDialect.fTimestamps && pField->fIsHostTimestamp())) {
        GenMoveToField(pField, RyResText(kTxtRpgLOVAL), 0);
        return;
    }
    GenMoveToField(pField, pValueFld ? szValue : RyResText(kTxtRpgBLANKS), 0);
}

void JnRPGGeneratorBase::GenMoveToField(JnGenRPGFld* pField, const char* pszText, int fConstant)
{
    RY_ASSERT(pField && pszText, return);
    // A constant is quoted with its apostrophes doubled. Without the flag the text goes into
    // factor 2 as it is, which is how names and figurative constants are passed.
    const std::string strText = fConstant ? Quoted(pszText) : std::string(pszText);
    int iLength = 0;
    int iDecimals = -1;
    // A temporary field is defined by this very line and so needs its length and decimals here.
    if (pField->fIsTemporary()) {
        iLength = pField->iGetLength();
        iDecimals = pField->iGetDecimalsLength();
    }
    char szName[256] = "";
    GenCalcSpec("", RyResText(kTxtRpgOpMOVEL), strText.c_str(), pField->pszGetOperandName(szName, 2, 0), iLength,
                iDecimals, 0, 0, 0, 0, "", 1);
    // This step runs for every field that has an implementation, with no flag to leave it out. The
    // loads for the result position are not written here.
    if (JnRPGFldImpl* pImpl = pField->pkGetImpl()) pImpl->PrepareOperand(0, nullptr);
}

void JnRPGGeneratorBase::GenMoveToNode(JnADExprNode* pNode, const char* pszText, int fConstant)
{
    RY_ASSERT(pNode && pszText, return);
    JnGenRPGFld* pFld = pkGetExprGenFld(pNode);
    RY_ASSERT(pFld, return);
    GenMoveToField(pFld, pszText, fConstant);
}

void JnRPGGeneratorBase::GenMoveLeft(const char* pszFactor2, const char* pszResult, int iLength, int iDecimals,
                                     const char* pszComment, int fPad)
{
    // Both names are required, whereas a null comment is taken as an empty one.
    RY_ASSERT(pszFactor2 && pszResult, return);
    GenCalcSpec("", RyResText(kTxtRpgOpMOVEL), pszFactor2, pszResult, iLength, iDecimals, 0, 0, 0, 0, psz(pszComment),
                fPad);
}

void JnRPGGeneratorBase::GenZeroAdd(const char* pszFactor2, const char* pszResult, int iLength, int iDecimals,
                                    const char* pszComment)
{
    RY_ASSERT(pszFactor2 && pszResult, return);
    GenCalcSpec("", RyResText(kTxtRpgOpZADD), pszFactor2, pszResult, iLength, iDecimals, 0, 0, 0, 0, psz(pszComment),
                1);
}

void JnRPGGeneratorBase::GenZeroAddNumber(int iNumber, const char* pszResult, int iLength, int iDecimals,
                                          const char* pszComment)
{
    RY_ASSERT(pszResult, return);
    // The number becomes a plain decimal literal: -5 goes into factor 2 as -5.
    GenZeroAdd(std::to_string(iNumber).c_str(), pszResult, iLength, iDecimals, pszComment);
}

// ---- Arithmetic. ----

void JnRPGGeneratorBase::GenSubtract(JnADExprNode* pLeft, JnADExprNode* pRight, JnADExprNode* pNode)
{
    GenCalcWithResultTokens(pLeft, kTxtRpgOpSUB, pRight, pNode, 0);
}

void JnRPGGeneratorBase::GenMultiply(JnADExprNode* pLeft, JnADExprNode* pRight, JnADExprNode* pNode)
{
    GenCalcWithResultTokens(pLeft, kTxtRpgOpMULT, pRight, pNode, 0);
}

void JnRPGGeneratorBase::GenDivide(JnADExprNode* pLeft, JnADExprNode* pRight, JnADExprNode* pNode, int fInteger)
{
    GenCalcWithResultTokens(pLeft, kTxtRpgOpDIV, pRight, pNode, fInteger);
}

void JnRPGGeneratorBase::GenRemainder(JnADExprNode* pLeft, JnADExprNode* pRight, JnADExprNode* pNode)
{
    GenDivide(pLeft, pRight, pNode, 1);
    // MVR takes the remainder of the division just before it, so no calculation may come between
    // the two lines. Both use the same result: for 17 and 5 the DIV leaves 3 in it and the MVR
    // replaces that with 2. The integer flag matters, because with decimals in the quotient the
    // remainder would be a different number.
    GenCalcWithResultTokens(nullptr, kTxtRpgOpMVR, nullptr, pNode, 1);
}

void JnRPGGeneratorBase::GenConcatenate(JnADExprNode* pLeft, JnADExprNode* pRight, JnADExprNode* pNode)
{
    JnADExprNode* pParent = pNode ? pNode->pkGetParent() : nullptr;
    // The first child of the node's parent decides whether the concatenation is done the DBCS way.
    // A node without a parent, or with a context as that first child, fails the check below and
    // writes nothing.
    JnADExprNode* pFirst = pParent ? pParent->rkGetChildren().PeekHead() : nullptr;
    JnGenRPGFld* pFirstFld =
        pFirst && pFirst->pkGetToken() && !pFirst->pkGetToken()->fIsContext() ? pkGetExprGenFld(pFirst) : nullptr;
    RY_ASSERT(pFirstFld, return);
    if (m_rDialect.fUnicode) {
        JnGenRPGFld* pLeftFld = pkGetExprGenFld(pLeft);
        JnGenRPGFld* pRightFld = pkGetExprGenFld(pRight);
        RY_ASSERT(pLeftFld && pRightFld, return);
        // The left operand may itself be the result of a graphic concatenation. Its work field
        // then carries the UCS-2 mark, which keeps a chain such as A + B + C on the graphic road.
        const int fLeftUnicode = pLeftFld->fIsTemporary() && static_cast<JnRPGTmpFld*>(pLeftFld)->fIsUnicodeResult();
        const int fGraphic = fLeftUnicode || pLeftFld->eGetFieldAS400Type(1) == AS_UNICODE ||
                             pRightFld->eGetFieldAS400Type(1) == AS_UNICODE;
        if (fGraphic || pFirstFld->fIsDbcs()) {
            JnGenRPGFld* pNodeFld = pkGetExprGenFld(pNode);
            RY_ASSERT(pNodeFld, return);
            // Lengths of 10 and 6 give 16, capped at the longest field. The sum becomes the work
            // field's length and is also the result length handed to the DBCS subroutine.
            const int iSum = std::min(pLeftFld->iGetLength() + pRightFld->iGetLength(), kLongestRPGIVField);
            if (pNodeFld->fIsTemporary()) static_cast<JnRPGTmpFld*>(pNodeFld)->SetLength(iSum);
            // The helpers below only ask for operand names, so the loads behind those names have
            // to be written first.
            Access(pLeftFld, 0);
            Access(pRightFld, 1);
            Access(pNodeFld, 2);
            if (fGraphic)
                GenConcatenateGraphic(pLeftFld, pRightFld, pNodeFld);
            else
                GenConcatenateDbcs(pLeftFld, pRightFld, pNodeFld, iSum);
            if (JnRPGFldImpl* pImpl = pNodeFld->pkGetImpl()) pImpl->PrepareOperand(0, nullptr);
            return;
        }
    } else if (pFirstFld->fIsDbcs()) {
        JnGenRPGFld* pLeftFld = pkGetExprGenFld(pLeft);
        JnGenRPGFld* pRightFld = pkGetExprGenFld(pRight);
        JnGenRPGFld* pNodeFld = pkGetExprGenFld(pNode);
        RY_ASSERT(pLeftFld && pRightFld && pNodeFld, return);
        // In this dialect the result length is that of the parent's first field and not the sum of
        // the operands.
        GenConcatenateDbcs(pLeftFld, pRightFld, pNodeFld, pFirstFld->iGetLength());
        return;
    }
    GenCalcWithResultTokens(pLeft, kTxtRpgOpCAT, pRight, pNode, 0);
}

void JnRPGGeneratorBase::GenConcatenateGraphic(JnGenRPGFld* pFactor1, JnGenRPGFld* pFactor2, JnGenRPGFld* pResult)
{
    RY_ASSERT(pFactor1 && pFactor2 && pResult, return);
    char sz[256] = "";
    // The operands, and then a cleared target, go into fixed work fields because the subroutine
    // takes no parameters. Each has to be set before the subroutine runs, and the result is
    // fetched from the target field afterwards.
    GenMoveLeft(pFactor1->pszGetOperandName(sz, 0, 0), kUnicodeSource1, 0, -1, nullptr, 1);
    GenMoveLeft(pFactor2->pszGetOperandName(sz, 1, 0), kUnicodeSource2, 0, -1, nullptr, 1);
    GenMoveLeft(RyResText(kTxtRpgBLANKS), kUnicodeTarget, 0, -1, nullptr, 1);
    WriteEmptyCommentLine();
    GenExecuteSubroutine(kUnicodeConcat);
    WriteEmptyCommentLine();
    // The result is declared as a UCS-2 cast work field; as a left operand it concatenates
    // the graphic way again.
    if (pResult->fIsTemporary()) {
        auto* pTemp = static_cast<JnRPGTmpFld*>(pResult);
        pTemp->SetUnicodeResult(1);
        pTemp->SetCalcResult(1);
    }
    GenMoveLeft(kUnicodeTarget, pResult->pszGetOperandName(sz, 2, 0), 0, -1, nullptr, 1);
}

void JnRPGGeneratorBase::GenNameOperator(JnADExprNode* pOperand, JnADExprNode* pNode, int fExternal)
{
    JnADToken* pToken = pOperand ? pOperand->pkGetToken() : nullptr;
    RY_ASSERT(pToken && pNode, return);
    JnGenRPGFld* pResult = pkGetExprGenFld(pNode);
    RY_ASSERT(pResult, return);
    char sz[256] = "";
    std::string strName;
    if (pToken->fIsContext()) {
        RyVariable* pVar = pToken->pkGetVar();
        if (fExternal) {
            strName = pVar ? pVar->pszName() : "";
        } else if (JnRPGGenVar* pRecord = pkGetVarGenObj(&pToken)) {
            // For a context the name is the variable's own when the external one is asked for, and
            // otherwise the copy name of its record.
            strName = pRecord->pszCopyName(sz, 0);
        }
    } else if (JnGenRPGFld* pFld = pkGetExprGenFld(pOperand)) {
        if (!fExternal) {
            strName = pFld->pszGetImplName(sz);
        } else {
            JnObj* pObj = pFld->pobjGetRealObject();
            strName = pObj && pObj->pszGetName() ? pObj->pszGetName() : "";
            // A plain field of a View variable: the name the view's file gives it.
            RyVariable* pVar = pFld->pkGetVariable();
            if (pVar && pVar->eClass() == VC_View && !pFld->fIsArray() && !pFld->fIncludesFields())
                if (JnGenRPGVw* pView = pFld->pkGetFnc()->pkGetGenView())
                    for (JnGenSym* pSym : pView->rkGetFieldSymbols())
                        if (pSym && pSym->pobjGetReal() == pObj && pSym->pszGetName()) {
                            strName = pSym->pszGetName();
                            break;
                        }
        }
    }
    // The name is moved as a quoted constant. If no name was found the string is empty and the
    // literal moved is ''.
    GenMoveToField(pResult, strName.c_str(), 1);
}

void JnRPGGeneratorBase::GenSubtractText(const char* pszFactor1, const char* pszFactor2, const char* pszResult,
                                         int iLength, int iDecimals, const char* pszComment)
{
    GenCalcSpec(psz(pszFactor1), RyResText(kTxtRpgOpSUB), psz(pszFactor2), psz(pszResult), iLength, iDecimals, 0, 0, 0,
                0, psz(pszComment), 1);
}

void JnRPGGeneratorBase::GenMultiplyText(const char* pszFactor1, const char* pszFactor2, const char* pszResult)
{
    GenCalcSpec(psz(pszFactor1), RyResText(kTxtRpgOpMULT), psz(pszFactor2), psz(pszResult), 0, -1, 0, 0, 0, 0, "", 1);
}

void JnRPGGeneratorBase::GenDivideText(const char* pszFactor1, const char* pszFactor2, const char* pszResult,
                                       const char* pszRemainder)
{
    GenCalcSpec(psz(pszFactor1), RyResText(kTxtRpgOpDIV), psz(pszFactor2), psz(pszResult), 0, -1, 0, 0, 0, 0, "", 1);
    // The remainder is optional, and a null name leaves the line out. When it is wanted, the MVR
    // has to follow its DIV directly.
    if (pszRemainder) GenCalcSpec("", RyResText(kTxtRpgOpMVR), "", pszRemainder, 0, -1, 0, 0, 0, 0, "", 1);
}

void JnRPGGeneratorBase::GenConcatenateDbcs(JnGenRPGFld* pFactor1, JnGenRPGFld* pFactor2, JnGenRPGFld* pResult,
                                            int iLength)
{
    RY_ASSERT(pFactor1 && pFactor2 && pResult, return);
    char sz[256] = "";
    // The subroutine works on fixed fields: each operand with its length, a cleared target and the
    // result length. For operands of 10 and 6 characters the two lengths are set to 10 and 6.
    // These are the declared lengths, not those of the text in the fields.
    GenMoveLeft(pFactor1->pszGetOperandName(sz, 0, 0), RyResText(kTxtRpgWorkYZDSTR), 0, -1, nullptr, 1);
    GenZeroAdd(std::to_string(pFactor1->iGetLength()).c_str(), RyResText(kTxtRpgWorkYZDLEN), 0, -1, nullptr);
    GenMoveLeft(pFactor2->pszGetOperandName(sz, 1, 0), RyResText(kTxtRpgWorkYZDST2), 0, -1, nullptr, 1);
    GenZeroAdd(std::to_string(pFactor2->iGetLength()).c_str(), RyResText(kTxtRpgWorkYZDLN2), 0, -1, nullptr);
    GenMoveLeft(RyResText(kTxtRpgBLANKS), RyResText(kTxtRpgWorkYZDTGT), 0, -1, nullptr, 1);
    GenZeroAdd(std::to_string(iLength).c_str(), RyResText(kTxtRpgWorkYZDRSL), 0, -1, nullptr);
    WriteEmptyCommentLine();
    GenExecuteSubroutine(RyResText(kTxtRpgWorkYRYCAT));
    // Notes that the concatenation subroutine is called by the generated program; the substring
    // has a flag of its own.
    m_fUsesDbcsConcat = 1;
    WriteEmptyCommentLine();
    // Unlike the other moves around it, this one passes the result's length, so the line also
    // defines the field.
    GenMoveLeft(RyResText(kTxtRpgWorkYZDTGT), pResult->pszGetOperandName(sz, 2, 0), pResult->iGetLength(), -1, nullptr,
                1);
}

void JnRPGGeneratorBase::GenSubstring(JnGenRPGFld* pTarget, JnGenRPGFld* pSource, JnGenRPGFld* pStart,
                                      JnGenRPGFld* pLength)
{
    RY_ASSERT(pTarget && pSource && pStart && pLength, return);
    const int fSourceGraphic = pSource->eGetFieldAS400Type(1) == AS_UNICODE;
    // Graphic handling needs a dialect with Unicode and a UCS-2 source, or a UCS-2 target whose
    // source is not DBCS. A UCS-2 source therefore takes the graphic road even if the target is
    // DBCS.
    const int fGraphic = m_rDialect.fUnicode &&
                         (fSourceGraphic || (pTarget->eGetFieldAS400Type(1) == AS_UNICODE && !pSource->fIsDbcs()));
    const int fDbcs = pTarget->fIsDbcs() || (m_rDialect.fUnicode && pSource->fIsDbcs() && !fSourceGraphic);
    // The graphic road wins over the DBCS one. The default setting can also send DBCS fields
    // through the ordinary SUBST below.
    if (!fGraphic && fDbcs && !GetDefault("RPG Generator", "DBCS to use SBCS Substring", 0)) {
        GenSubstringDbcs(pTarget, pSource, pStart, pLength);
        return;
    }
    char sz[256] = "", szSource[256] = "";
    const char* pszLength = RyResText(kTxtRpgWorkYZSBLN);
    const char* pszStart = RyResText(kTxtRpgWorkYS);
    Access(pLength, 1);
    // Length and start are copied into numeric work fields of 30 digits without decimals, which
    // these lines define. Each load stands directly before the move that uses it, since both
    // operands are loaded in the same position 1.
    GenZeroAdd(pLength->pszGetOperandName(sz, 1, 0), pszLength, 30, 0, nullptr);
    Access(pStart, 1);
    GenZeroAdd(pStart->pszGetOperandName(sz, 1, 0), pszStart, 30, 0, nullptr);
    if (fGraphic) {
        // RPG IV takes a UCS-2 substring in a free-form statement.
        char szLine[800];
        std::snprintf(szLine, sizeof szLine, "%s = %%SUBST(%s:%s:%s);", pTarget->pszGetName(sz, 1),
                      pSource->pszGetName(szSource, 1), pszStart, pszLength);
        GenFreeBegin();
        // The free-form road uses the fields' names from pszGetName and returns at once, so
        // neither the loads nor the closing step of the SUBST road are written for it.
        GenFreeLine(szLine);
        GenFreeEnd();
        return;
    }
    Access(pSource, 1);
    Access(pTarget, 2);
    char szFactor2[600];
    // SUBST takes the length in factor 1 and "source:start" in factor 2. With length 3 and start
    // 2, a source of ABCDE gives BCD.
    std::snprintf(szFactor2, sizeof szFactor2, "%s:%s", pSource->pszGetOperandName(szSource, 1, 0), pszStart);
    GenCalcSpec(pszLength, RyResText(kTxtRpgOpSUBST), szFactor2, pTarget->pszGetOperandName(sz, 2, 0), 0, -1, 0, 0, 0,
                0, "", 1);
    if (JnRPGFldImpl* pImpl = pTarget->pkGetImpl()) pImpl->PrepareOperand(0, nullptr);
}

void JnRPGGeneratorBase::GenSubstringDbcs(JnGenRPGFld* pTarget, JnGenRPGFld* pSource, JnGenRPGFld* pStart,
                                          JnGenRPGFld* pLength)
{
    RY_ASSERT(pTarget && pSource && pStart && pLength, return);
    char sz[256] = "";
    // The target's present content goes into the subroutine's target field first, so here the
    // target is read in position 1. Its name for position 2 is used only at the end, when the
    // result is moved back.
    Access(pTarget, 1);
    GenMoveLeft(pTarget->pszGetOperandName(sz, 1, 0), RyResText(kTxtRpgWorkYZDTGT), 0, -1, nullptr, 1);
    Access(pSource, 1);
    GenMoveLeft(pSource->pszGetOperandName(sz, 1, 0), RyResText(kTxtRpgWorkYZDSTR), 0, -1, nullptr, 1);
    GenZeroAdd(std::to_string(pSource->iGetLength()).c_str(), RyResText(kTxtRpgWorkYZDLEN), 0, -1, nullptr);
    Access(pStart, 1);
    GenZeroAdd(pStart->pszGetOperandName(sz, 1, 0), RyResText(kTxtRpgWorkYZDSTP), 0, -1, nullptr);
    Access(pLength, 1);
    // This work field holds the number of characters wanted, while the concatenation uses the same
    // field for the length of its second operand. Each road therefore has to set it anew before
    // its subroutine runs.
    GenZeroAdd(pLength->pszGetOperandName(sz, 1, 0), RyResText(kTxtRpgWorkYZDLN2), 0, -1, nullptr);
    GenZeroAdd(std::to_string(pTarget->iGetLength()).c_str(), RyResText(kTxtRpgWorkYZDRSL), 0, -1, nullptr);
    GenMoveLeft(RyResText(kTxtRpgBLANKS), RyResText(kTxtRpgWorkYZDRTN), 0, -1, nullptr, 1);
    WriteEmptyCommentLine();
    GenExecuteSubroutine(RyResText(kTxtRpgWorkYRYSST));
    m_fUsesDbcsSubstring = 1;
    WriteEmptyCommentLine();
    // The result is moved back only after the subroutine has run, and the target's implementation
    // gets its closing step after that.
    GenMoveLeft(RyResText(kTxtRpgWorkYZDTGT), pTarget->pszGetOperandName(sz, 2, 0), 0, -1, nullptr, 1);
    if (JnRPGFldImpl* pImpl = pTarget->pkGetImpl()) pImpl->PrepareOperand(0, nullptr);
}

// ---- Host mappings of dates, times and timestamps. ----

namespace {
// "'NAME'": a program named in a CALL.
std::string ProgramLiteral(const char* pszName) { return std::string("'") + psz(pszName) + "'"; }

void ConversionCall(JnRPGGeneratorBase& gen, int iProgram, JnGenRPGFld* pField, const char* pszWork, int fToWork)
{
    RY_ASSERT(pField && pszWork, return);
    char szName[256] = "";
    // The PARM lines belong to the CALL they follow, and RPG matches them to the program's
    // parameters by order: direction, work field, then the mapped field. Another line between
    // them, or a changed order, would break the call.
    gen.GenCalcSpec("", RyResText(kTxtRpgOpCALL), ProgramLiteral(RyResText(iProgram)).c_str(), "", 0, -1, 0, 0, 0, 99,
                    "", 1);
    // The direction is '1' towards the work field and '0' back to the field. The line also defines
    // the direction field as one character, since its decimals are -1.
    gen.GenCalcSpec("", RyResText(kTxtRpgOpPARM), fToWork ? "'1'" : "'0'", RyResText(kTxtRpgWorkYZDTDR), 1, -1, 0, 0, 0,
                    0, "", 1);
    gen.GenCalcSpec("", RyResText(kTxtRpgOpPARM), "", pszWork, 0, -1, 0, 0, 0, 0, "", 1);
    gen.GenCalcSpec("", RyResText(kTxtRpgOpPARM), "", pField->pszGetImplName(szName), 0, -1, 0, 0, 0, 0, "", 1);
}
} // namespace

void JnRPGGeneratorBase::GenMapPanelDate(JnGenRPGFld* pField, const char* pszWork, int fToWork, int fEightDigits)
{
    RY_ASSERT(pField && pszWork, return);
    // The program and its parameters have no texts of their own.
    const char* pszValue = "YZDTV8";
    char szName[256] = "";
    GenCalcSpec("", RyResText(kTxtRpgOpCALL), "'YRYMAPPD'", "", 0, -1, 0, 0, 0, 99, "", 1);
    GenCalcSpec("", RyResText(kTxtRpgOpPARM), fToWork ? "'1'" : "'0'", RyResText(kTxtRpgWorkYZDTDR), 1, -1, 0, 0, 0, 0,
                "", 1);
    // The factor used decides when RPG copies. Towards the work field, pszWork is factor 1 and
    // receives the value after the call returns; in the other direction it is factor 2 and is
    // copied into the parameter before the program starts.
    if (fToWork)
        GenCalcSpec(pszWork, RyResText(kTxtRpgOpPARM), "", pszValue, 0, -1, 0, 0, 0, 0, "", 1);
    else
        GenCalcSpec("", RyResText(kTxtRpgOpPARM), pszWork, pszValue, 0, -1, 0, 0, 0, 0, "", 1);
    GenCalcSpec("", RyResText(kTxtRpgOpPARM), "", pField->pszGetImplName(szName), 0, -1, 0, 0, 0, 0, "", 1);
    // The last parameter tells the program whether the date has eight or six digits, and this line
    // defines it as one character.
    GenCalcSpec("", RyResText(kTxtRpgOpPARM), fEightDigits ? "'8'" : "'6'", "YZDTSZ", 1, -1, 0, 0, 0, 0, "", 1);
}

void JnRPGGeneratorBase::GenDateConversionCall(JnGenRPGFld* pField, const char* pszWork, int fToWork)
{
    // The date, time and timestamp calls share the same three parameters and differ only in the
    // program named.
    ConversionCall(*this, kTxtRpgWorkYRYMAPDD, pField, pszWork, fToWork);
}

void JnRPGGeneratorBase::GenTimeConversionCall(JnGenRPGFld* pField, const char* pszWork, int fToWork)
{
    ConversionCall(*this, kTxtRpgWorkYRYMAPDT, pField, pszWork, fToWork);
}

void JnRPGGeneratorBase::GenTimestampConversionCall(JnGenRPGFld* pField, const char* pszWork, int fToWork)
{
    ConversionCall(*this, kTxtRpgWorkYRYMAPDS, pField, pszWork, fToWork);
}
