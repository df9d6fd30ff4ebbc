// The C++ parameter mapping manager: its hooks write the statements of a call's argument
// copies at the statement's indent.
#include "program/gen/cppgen/jncppparmmap.h"

#include "program/gen/cppgen/jncppgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/parmmap.h"

#include <string>

namespace {
const char* const kSource = "Src\\Gen\\Genobj\\Cpp_pmgr";
} // namespace

// The called function is handed in, while the caller is the function the generator is writing at
// the moment. Both are stored only after both checks have passed. fCheckToken names one of the two
// in its message and therefore tests it for null.
JnCppParmMapManager::JnCppParmMapManager(JnCPPGenerator* pGen, JnGenCppFnc* pCalled, JnADFunctionCall* pCall,
                                         int iIndent)
    : JnBraceParmMapManager(pGen, pCall, iIndent), m_pGen(pGen)
{
    RY_ASSERT_AT(pGen && pCalled, 38, return);
    RY_ASSERT_AT(pGen->pkGetFunctionGenObj(), 41, return);
    m_pCaller = pGen->pkGetFunctionGenObj();
    m_pCalled = pCalled;
}

// Writes an assignment that copies the variable's occurrence index into a second member with the
// suffix "_save": for an index called ix the text is "m->ix_save = m->ix;". RestoreOccurrence
// builds its name from the same variable, so the two statements address the same pair of members.
void JnCppParmMapManager::SaveOccurrence(JnParmOccurrence* pOccurrence)
{
    RY_ASSERT_AT(pOccurrence && pOccurrence->pVar, 116, return);
    m_pGen->PrintfComment(RyResText(kTxtCppSaveOccurrence), m_pGen->pszGetVarName(pOccurrence->pVar));
    RyString strIx;
    const char* pszIx = m_pGen->pszGetMultiIndexName(strIx, pOccurrence->pVar);
    m_pGen->PrintfAt(m_iCol, "m->%s_save = m->%s;\n", pszIx, pszIx);
}

void JnCppParmMapManager::RestoreOccurrence(JnParmOccurrence* pOccurrence)
{
    RY_ASSERT_AT(pOccurrence && pOccurrence->pVar, 137, return);
    m_pGen->PrintfComment(RyResText(kTxtCppRestoreOccurrence), pOccurrence->pVar->pszName());
    RyString strIx;
    const char* pszIx = m_pGen->pszGetMultiIndexName(strIx, pOccurrence->pVar);
    m_pGen->PrintfAt(m_iCol, "m->%s = m->%s_save;\n", pszIx, pszIx);
}

// A token is usable when it has a variable or is a value. A null token fails without a message,
// other failures are reported. fCalled does not change the test: it only selects whether the
// called or the calling function is named in the message.
int JnCppParmMapManager::fCheckToken(JnADToken* pToken, int fCalled)
{
    if (!pToken) return 0;
    if (pToken->pkGetVar() || pToken->fIsValue()) return 1;
    JnObj* pObj = pToken->pobjGetObject();
    JnGenCppFnc* pFnc = fCalled ? m_pCalled : m_pCaller;
    m_pGen->ReportBlockMessagePlain(m_pGen->pobjGetRealObject(), m_pGen->pkGetCurrentStatement(), kMsgCppParmNoVariable,
                                    pObj && pObj->pszGetName() ? pObj->pszGetName() : "",
                                    pFnc ? pFnc->pszQuotedName() : "");
    return 0;
}

// A parameter for which the call gives no argument is set to empty, so the called function does
// not see what an earlier call left in the field.
void JnCppParmMapManager::MapInUnbound(JnParmMap* pEntry)
{
    RY_ASSERT(pEntry, return);
    JnADToken* pCalled = pEntry->pkCalledToken();
    RyVariable* pVar = pEntry->pkGetVar(1);
    JnObj* pField = pCalled ? pCalled->pobjGetObject() : nullptr;
    if (!pVar || !pField) return;
    m_pGen->GenSetEmpty(m_iCol, pVar, pField, pField, 0, nullptr);
}

void JnCppParmMapManager::MapInValue(JnParmMap* pEntry)
{
    RY_ASSERT(pEntry, return);
    RyVariable* pVar = pEntry->pkGetVar(1);
    JnObj* pField = pEntry->pkCalledToken()->pobjGetObject();
    JnObj* pValue = pEntry->pkCallerToken()->pobjGetObject();
    if (!fCheckToken(pEntry->pkCalledToken(), 1) || !pField || !pValue) return;
    JnGenCppFld* pFld = m_pGen->pkGetGenCppFld(pField);
    // An array parameter goes through the general field assignment, with a null source variable
    // because the source is a value. Any other parameter gets a single "target = value;"
    // statement.
    if (pFld && pFld->fIsArray()) {
        m_pGen->GenVarFieldAssign(m_iCol, pVar, pField, pField, nullptr, pValue, pValue, nullptr, 0, 0);
        return;
    }
    RyString strTarget, strValue;
    m_pGen->pszGetFieldExpr(strTarget, pVar, pField, pField, 1, 0, 0);
    m_pGen->PrintfAt(m_iCol, "%s = %s;\n", strTarget.c_str(), m_pGen->pszGetValueExpr(pValue, strValue, 0));
}

void JnCppParmMapManager::MapIn(JnParmMap* pEntry)
{
    RY_ASSERT(pEntry, return);
    // The called token is checked first and its result kept, so that both tokens are examined and
    // a call with two unusable tokens gets both messages. Joining the checks in one condition
    // would drop the second.
    const int fCalledOk = fCheckToken(pEntry->pkCalledToken(), 1);
    if (!fCheckToken(pEntry->pkCallerToken(), 0) || !fCalledOk) return;
    RyVariable* pTargetVar = pEntry->pkGetVar(1);
    RyVariable* pSourceVar = pEntry->pkGetVar(0);
    JnObj* pTarget = pEntry->pkCalledToken()->pobjGetObject();
    JnObj* pSource = pEntry->pkCallerToken()->pobjGetObject();
    if (!pTarget || !pSource) return;
    JnGenCppFld* pFld = m_pGen->pkGetGenCppFld(pTarget);
    // Component and interface fields are converted by their own CastFrom, giving "target.CastFrom(
    // source);", instead of the general assignment.
    if (pFld && (pFld->fIscoField() || pFld->fIsiField())) {
        RyString strTarget, strSource;
        m_pGen->pszGetFieldExpr(strTarget, pTargetVar, pTarget, pTarget, 1, 0, 0);
        m_pGen->pszGetFieldExpr(strSource, pSourceVar, pSource, pSource, 0, 0, 0);
        m_pGen->PrintfAt(m_iCol, "%s.CastFrom( %s);\n", strTarget.c_str(), strSource.c_str());
        return;
    }
    m_pGen->GenVarFieldAssign(m_iCol, pTargetVar, pTarget, pTarget, pSourceVar, pSource, pSource, nullptr, 0, 0);
}

// Copies in the opposite direction to MapIn: the parameter, side 1 of the entry, is the source and
// the caller's argument, side 0, is the target.
void JnCppParmMapManager::MapOut(JnParmMap* pEntry)
{
    RY_ASSERT(pEntry, return);
    const int fCalledOk = fCheckToken(pEntry->pkCalledToken(), 1);
    if (!fCheckToken(pEntry->pkCallerToken(), 0) || !fCalledOk) return;
    RyVariable* pParmVar = pEntry->pkGetVar(1);
    RyVariable* pArgVar = pEntry->pkGetVar(0);
    JnObj* pParm = pEntry->pkCalledToken()->pobjGetObject();
    JnObj* pArg = pEntry->pkCallerToken()->pobjGetObject();
    // fCheckToken also accepts a value, which need not have a variable. Without an argument
    // variable there is nothing to copy the result into.
    if (!pParm || !pArg || !pArgVar) return;
    JnGenCppFld* pParmFld = m_pGen->pkGetGenCppFld(pParm);
    JnGenCppFld* pArgFld = m_pGen->pkGetGenCppFld(pArg);
    // An array parameter cannot be returned into a single argument, so this pair is reported and
    // not copied. A single parameter with an array argument passes on to the assignment.
    if (pParmFld && pArgFld && pParmFld->fIsArray() && !pArgFld->fIsArray()) {
        m_pGen->ReportBlockMessagePlain(m_pGen->pobjGetRealObject(), m_pGen->pkGetCurrentStatement(),
                                        kMsgCppDualArrayToSingle, pParm->pszGetName(), pArg->pszGetName());
        return;
    }
    m_pGen->GenVarFieldAssign(m_iCol, pArgVar, pArg, pArg, pParmVar, pParm, pParm, nullptr, 0, 0);
}

// Opens two braces and reserves an index name. With the name i and a count of 3 the text is
// "{for(int i=0; i<3; i++)" and "{" on the next line. Statements written until EndLoop are
// indented by four more columns.
void JnCppParmMapManager::BeginLoop(const char*, int iCount)
{
    const std::string strIx = m_pGen->pszNextIndexName();
    m_pGen->PrintfAt(m_iCol, "{for(int %s=0; %s<%i; %s++)\n", strIx.c_str(), strIx.c_str(), iCount, strIx.c_str());
    m_pGen->WriteAt(m_iCol, "{\n");
    m_iCol += 4;
}

// Must pair with BeginLoop. The indent goes back first so that the closing braces line up with the
// loop's start; "}}" ends the loop body and the outer block, and the index name is given up last.
void JnCppParmMapManager::EndLoop()
{
    m_iCol -= 4;
    m_pGen->WriteAt(m_iCol, "}}\n");
    m_pGen->ReleaseIndexName();
}

const char* JnCppParmMapManager::pszCurrentIndexName() { return m_pGen->pszGetIndexName(); }

// Names the same "m->" index member that SaveOccurrence and RestoreOccurrence copy.
RyString JnCppParmMapManager::OccurrenceCounter(RyVariable* pVar)
{
    RyString strIx;
    RyString strCounter("m->");
    strCounter += m_pGen->pszGetMultiIndexName(strIx, pVar);
    return strCounter;
}

void JnCppParmMapManager::ReportOccurrences(int iMsgId, int iPosition, const char* pszParameter, int iParameter,
                                            const char* pszArgument, int iArgument)
{
    m_pGen->ReportBlockMessagePlain(m_pGen->pobjGetRealObject(), m_pGen->pkGetCurrentStatement(), iMsgId,
                                    RyResText(kTxtCppWarningLetter), iPosition, pszParameter, iParameter, pszArgument,
                                    iArgument);
}
