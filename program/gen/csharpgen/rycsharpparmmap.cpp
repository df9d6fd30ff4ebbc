// The C# parameter mapping manager: its hooks write the statements of a call's argument
// assignments at the manager's column, which loops and guards move by 4.
#include "program/gen/csharpgen/rycsharpparmmap.h"

#include "program/gen/csharpgen/rycsharpgenerator.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/parmmap.h"
#include "winbase/error/errreport.h"

#include <string>

namespace {
const char* const kSource = "CSharpPMGR";
} // namespace

RyCSharpParmMapManager::RyCSharpParmMapManager(RyCSharpGenerator* pGen, RyGenCSharpFnc* pCalled,
                                               JnADFunctionCall* pCall, int iCol)
    : JnBraceParmMapManager(pGen, pCall, iCol), m_pGen(pGen)
{
    RY_ASSERT_AT(pGen && pCalled, 38, return);
    RY_ASSERT_AT(pGen->pkGetMainGenFnc(), 41, return);
    m_pMain = pGen->pkGetMainGenFnc();
    m_pCalled = pCalled;
}

void RyCSharpParmMapManager::SaveOccurrence(JnParmOccurrence* pOccurrence)
{
    RY_ASSERT_AT(pOccurrence && pOccurrence->pVar && m_pGen, 116, return);
    m_pGen->PrintfComment(RyResText(kTxtCppSaveOccurrence),
                          m_pGen->pszGetVarMemberName(pOccurrence->pVar, RyString(), 0));
    RyString strCounter;
    const char* pszCounter = m_pGen->pszGetOccurrenceCounterName(strCounter, pOccurrence->pVar);
    m_pGen->PrintfAt(m_iCol, "v.%s_save = v.%s;\n", pszCounter, pszCounter);
}

void RyCSharpParmMapManager::RestoreOccurrence(JnParmOccurrence* pOccurrence)
{
    RY_ASSERT_AT(pOccurrence && pOccurrence->pVar && m_pGen, 137, return);
    m_pGen->PrintfComment(RyResText(kTxtCppRestoreOccurrence), pOccurrence->pVar->pszName());
    RyString strCounter;
    const char* pszCounter = m_pGen->pszGetOccurrenceCounterName(strCounter, pOccurrence->pVar);
    m_pGen->PrintfAt(m_iCol, "v.%s = v.%s_save;\n", pszCounter, pszCounter);
}

int RyCSharpParmMapManager::CheckParmVariable(RyVariable* pVar, JnObj* pField, JnADToken* pToken, int fTo)
{
    if (pVar || (pToken && pToken->fIsValue())) return 1;
    if (!m_pGen) return 0;
    const char* pszField = pField && pField->pszGetName() ? pField->pszGetName() : "";
    RyGenCSharpFnc* pFnc = fTo ? m_pCalled : m_pMain;
    const char* pszFunction = pFnc ? pFnc->pszQuotedName() : "";
    m_pGen->GnrMessagef(m_pGen, kMsgCppParmNoVariable, pszField, pszFunction);
    fJnErrorLog(m_pGen->pobjGetRealObject(), m_pGen->pkGetCurrentStatement(), kMsgCppParmNoVariable, pszField,
                pszFunction);
    return 0;
}

void RyCSharpParmMapManager::MapInUnbound(JnParmMap* pEntry)
{
    RY_ASSERT(pEntry && m_pGen, return);
    RyVariable* pVar = pEntry->pkGetVar(1);
    JnObj* pField = pEntry->pkCalledToken() ? pEntry->pkCalledToken()->pobjGetObject() : nullptr;
    if (!pVar || !pField) return;
    m_pGen->GenSetEmpty(m_iCol, pVar, pField, 0);
}

void RyCSharpParmMapManager::MapInValue(JnParmMap* pEntry)
{
    RY_ASSERT(pEntry && m_pGen, return);
    RyVariable* pVar = pEntry->pkGetVar(1);
    JnObj* pField = pEntry->pkCalledToken()->pobjGetObject();
    JnObj* pValue = pEntry->pkCallerToken()->pobjGetObject();
    if (!CheckParmVariable(pVar, pField, pEntry->pkCalledToken(), 1) || !pField || !pValue) return;
    RyGenCSharpFld* pFld = m_pGen->pkGetGenFld(pField);
    if (pFld && pFld->fIsArray()) {
        RyString strOwner;
        m_pGen->pszGetOwnerExpr(strOwner, pVar, pField, nullptr, 0);
        RyString strNone;
        m_pGen->GenFieldPairOp(m_iCol, strOwner, pField, strNone, pValue, "RyAssign", nullptr, 0, 0, 0);
        return;
    }
    RyString strTarget, strValue;
    m_pGen->pszGetVarFieldExpr(strTarget, pVar, pField, nullptr, 0);
    m_pGen->PrintfAt(m_iCol, "%s.assign(%s);\n", strTarget.c_str(), m_pGen->pszGetValueLiteral(pValue, strValue, 0));
}

void RyCSharpParmMapManager::MapIn(JnParmMap* pEntry)
{
    RY_ASSERT(pEntry && m_pGen, return);
    RyVariable* pTo = pEntry->pkGetVar(1);
    RyVariable* pFrom = pEntry->pkGetVar(0);
    JnObj* pToField = pEntry->pkCalledToken()->pobjGetObject();
    JnObj* pFromField = pEntry->pkCallerToken()->pobjGetObject();
    const int fTo = CheckParmVariable(pTo, pToField, pEntry->pkCalledToken(), 1);
    const int fFrom = CheckParmVariable(pFrom, pFromField, pEntry->pkCallerToken(), 0);
    if (!fTo || !fFrom || !pToField || !pFromField || !pFrom) return;
    m_pGen->GenVarFieldAssign(m_iCol, pTo, pToField, pFrom, pFromField, nullptr, 0, 0);
}

void RyCSharpParmMapManager::MapOut(JnParmMap* pEntry)
{
    RY_ASSERT(pEntry && m_pGen, return);
    RyVariable* pTo = pEntry->pkGetVar(1);
    RyVariable* pFrom = pEntry->pkGetVar(0);
    JnObj* pToField = pEntry->pkCalledToken()->pobjGetObject();
    JnObj* pFromField = pEntry->pkCallerToken()->pobjGetObject();
    const int fTo = CheckParmVariable(pTo, pToField, pEntry->pkCalledToken(), 1);
    const int fFrom = CheckParmVariable(pFrom, pFromField, pEntry->pkCallerToken(), 0);
    if (!fTo || !fFrom || !pToField || !pFromField || !pFrom) return;
    RyGenCSharpFld* pToFld = m_pGen->pkGetGenFld(pToField);
    RyGenCSharpFld* pFromFld = m_pGen->pkGetGenFld(pFromField);
    if (pToFld && pFromFld && pToFld->fIsArray() && !pFromFld->fIsArray()) {
        m_pGen->GnrObjMessagef(m_pGen, m_pGen->pobjGetRealObject(), m_pGen->pkGetCurrentStatement(),
                               kMsgCppDualArrayToSingle, pToField->pszGetName(), pFromField->pszGetName());
        return;
    }
    m_pGen->GenVarFieldAssign(m_iCol, pFrom, pFromField, pTo, pToField, nullptr, 0, 0);
}

void RyCSharpParmMapManager::BeginLoop(const char*, int iCount)
{
    RY_ASSERT(m_pGen, return);
    const std::string strIx = m_pGen->pszNewIndexName();
    const char* psz = strIx.c_str();
    m_pGen->PrintfAt(m_iCol, "for(int %s=0; %s<%i; %s++)\n", psz, psz, iCount, psz);
    m_pGen->WriteAt(m_iCol, "{\n");
    m_iCol += 4;
}

void RyCSharpParmMapManager::EndLoop()
{
    RY_ASSERT(m_pGen, return);
    m_iCol -= 4;
    m_pGen->WriteAt(m_iCol, "}\n");
    m_pGen->ReleaseIndexName();
}

const char* RyCSharpParmMapManager::pszCurrentIndexName() { return m_pGen->pszCurIndexName(); }

RyString RyCSharpParmMapManager::OccurrenceCounter(RyVariable* pVar)
{
    RyString strName;
    RyString strCounter("v.");
    strCounter += m_pGen->pszGetOccurrenceCounterName(strName, pVar);
    return strCounter;
}

void RyCSharpParmMapManager::ReportOccurrences(int iMsgId, int iPosition, const char* pszParameter, int iParameter,
                                               const char* pszArgument, int iArgument)
{
    m_pGen->GnrObjMessagef(m_pGen, m_pGen->pobjGetRealObject(), m_pGen->pkGetCurrentStatement(), iMsgId,
                           RyResText(kTxtCppWarningLetter), iPosition, pszParameter, iParameter, pszArgument,
                           iArgument);
}
