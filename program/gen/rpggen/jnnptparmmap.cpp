// The RPG parameter mapping manager: the lines of each hook of the parameter mapping of a
// call, and the moves of a called function's outputs into the caller's call variables.
#include "program/gen/rpggen/jnnptparmmap.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpggenbase.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/parmmap.h"
#include "resources/ids/rpggen.h"

#include <cstdio>
#include <string>
#include <unordered_map>

namespace {
// Writes the RPG lines that carry a call's arguments into the called function and its results
// back. The hooks override JnParmMapManager and add small pieces, so loop, bound and occurrence
// hooks have to be used in matching pairs. For an entry, pkSideFld finds the field object on
// either side, MapEntry picks the direction, and MapLeaves takes over when an API function's dates
// need conversion. GenLanguageMapping works from the caller's call variables instead of the
// entries.
constexpr char kSource[] = "Src\\Gen\\Genobj\\Nptpmgr";

std::string RealName(JnGenObj* pObj)
{
    char sz[256] = "";
    return pObj ? pObj->pszGetRealName(sz) : "";
}

std::string Number(int i) { return std::to_string(i); }
} // namespace

// The caller is the generator's current function at this moment, so the manager has to be created
// while the calling function is current. The initialiser reads the parameter pGenerator because
// m_pGenerator is declared last and not yet set.
JnNPTParmMapManager::JnNPTParmMapManager(JnRPGGeneratorBase* pGenerator, JnGenRPGFnc* pCalledFnc,
                                         JnADFunctionCall* pCall)
    : JnParmMapManager(pCall), m_pCallerFnc(pGenerator ? pGenerator->pkGetCurFnc() : nullptr), m_pCalledFnc(pCalledFnc),
      m_pGenerator(pGenerator)
{
    RY_ASSERT(pGenerator && pCalledFnc && m_pCallerFnc, return);
}

JnNPTParmMapManager::~JnNPTParmMapManager() = default;

JnGenRPGFnc* JnNPTParmMapManager::pkSideFnc(int iSide) const
{
    return iSide == JnParmOccurrence::kCalled ? m_pCalledFnc : m_pCallerFnc;
}

int JnNPTParmMapManager::iOccurOp() const { return m_pGenerator->rDialect().iOccurOp; }

// Both buffers are emptied first, so they hold valid strings even when 0 is returned.
int JnNPTParmMapManager::fNames(JnGenRPGFnc* pFnc, RyVariable* pVar, char* pszDS, char* pszOccurs)
{
    *pszDS = *pszOccurs = '\0';
    RY_ASSERT(pFnc && pVar, return 0);
    JnRPGGenVar* pRecord = pFnc->pkGetGenVar(pVar);
    RY_ASSERT(pRecord, return 0);
    pRecord->pszCopyName(pszDS, 0);
    pRecord->pszCopyOccursName(pszOccurs);
    return 1;
}

// The token and its variable come from the entry, the field object from the function on that side.
// The result can be null, which the callers test.
JnGenRPGFld* JnNPTParmMapManager::pkSideFld(JnParmMap* pEntry, int iSide)
{
    RY_ASSERT(pEntry, return nullptr);
    JnADToken* pToken = iSide == JnParmOccurrence::kCalled ? pEntry->pkCalledToken() : pEntry->pkCallerToken();
    JnGenRPGFnc* pFnc = pkSideFnc(iSide);
    RY_ASSERT(pToken && pFnc && pToken->pobjGetObject(), return nullptr);
    RyVariable* pVar = pToken->pkGetVar();
    JnGenRPGFld* pFld = pFnc->pkGetGenFld(pVar, pToken->pobjGetObject(), nullptr);
    // A value argument may lack a variable; without this exception it would be reported as an
    // error.
    if (!pVar && !pToken->fIsValue()) {
        const std::string strField = pToken->pobjGetObject()->pszGetName() ? pToken->pobjGetObject()->pszGetName() : "";
        const std::string strFnc = RealName(pFnc);
        JnObj* pObj = m_pGenerator->pkGenError(kMsgCppParmNoVariable, strField.c_str(), strFnc.c_str());
        fJnErrorLog(pObj, m_pGenerator->pkGetCurBlock(), kMsgCppParmNoVariable, strField.c_str(), strFnc.c_str());
    }
    return pFld;
}

// ---- The hooks, in slot order. ----

void JnNPTParmMapManager::GenLanguageMapping()
{
    RY_ASSERT(m_pCallerFnc && m_pCalledFnc, return);
    JnObj* pCalled = m_pCalledFnc->pobjGetRealObject();
    for (RyVariable* pVar : m_pCallerFnc->rkGetVariables()) {
        const RyVarClass eClass = pVar->eClass();
        if (eClass != VC_CallOutput && eClass != VC_CallReturns) continue;
        if (pVar->rFields().iGetLength() == 0 || pVar->pobjCalled() != pCalled) continue;
        RyVariable* pOutput = m_pGenerator->pkFindCalledOutputVar(pCalled, pVar);
        if (!pOutput) return;
        JnRPGGenVar* pCallerRecord = m_pCallerFnc->pkGetGenVar(pVar);
        JnRPGGenVar* pCalledRecord = m_pCalledFnc->pkGetGenVar(pOutput);
        RY_ASSERT_AT(pCallerRecord && pCalledRecord, 201, return);
        char szCallerDS[256] = "", szCalledDS[256] = "", szOccurs[256] = "";
        pCallerRecord->pszCopyName(szCallerDS, 0);
        pCalledRecord->pszCopyName(szCalledDS, 0);
        pCallerRecord->pszCopyOccursName(szOccurs);
        const int fMulti = pVar->fIsMulti();
        // Whole structures can be moved at once unless an API function is called and the caller's
        // record holds a date or time; that case needs the field by field path below.
        if (!m_pCalledFnc->fIsApi() || !pCallerRecord->fHasDateTimeField()) {
            if (fMulti)
                m_pGenerator->GenCopyDS(pCallerRecord, pCalledRecord);
            else
                m_pGenerator->GenMoveLeft(szCalledDS, szCallerDS, 0, -1, "", 1);
            continue;
        }
        // An API function's dates, times and timestamps come back through their conversions.
        if (fMulti) {
            char szComment[600];
            std::snprintf(szComment, sizeof szComment, RyResText(kTxtCppSaveOccurrence), pVar->pszName());
            m_pGenerator->PrintfComment("%s", szComment);
            // The loop changes the structure's current occurrence, so its number is kept in the
            // szOccurs field and set back once the loop has ended.
            RPGCalc(*m_pGenerator, "", iOccurOp(), szCallerDS, szOccurs, 5, 0);
            // Both structures are set to the same index, so pass 3 moves the called function's
            // occurrence 3 into the caller's occurrence 3.
            BeginLoop(pszIndexName(), pVar->iGetMultiOccurrence());
            RPGCalc(*m_pGenerator, pszIndexName(), iOccurOp(), szCallerDS, "");
            RPGCalc(*m_pGenerator, pszIndexName(), iOccurOp(), szCalledDS, "");
        }
        // Used as a set. If the called function returns A, B and C and the caller's variable has A
        // and C, just those two are moved, in the called variable's order.
        std::unordered_map<JnObj*, int> callerFields;
        for (JnObj* pField : pVar->rFields()) callerFields.emplace(pField, 1);
        for (JnObj* pField : pOutput->rFields()) {
            if (!callerFields.count(pField)) continue;
            JnGenRPGFld* pCallerFld = m_pCallerFnc->pkGetGenFld(pVar, pField, nullptr);
            JnGenRPGFld* pCalledFld = m_pCalledFnc->pkGetGenFld(pOutput, pField, nullptr);
            RY_ASSERT_AT(pCallerFld && pCalledFld, 246, return);
            if (pCalledFld->fHasDateTimeField())
                MapLeaves(pCallerFld, pCalledFld, 0);
            else
                m_pGenerator->GenAssignField(pCallerFld, pCalledFld, 1, 0);
        }
        if (fMulti) {
            EndLoop();
            char szComment[600];
            std::snprintf(szComment, sizeof szComment, RyResText(kTxtCppRestoreOccurrence), pVar->pszName());
            m_pGenerator->PrintfComment("%s", szComment);
            RPGCalc(*m_pGenerator, szOccurs, iOccurOp(), szCallerDS, "");
        }
    }
}

void JnNPTParmMapManager::TraceEntries()
{
    // A dual entry at position 2 of kind 1, with called variable IN and caller variable ARG,
    // prints as "2 IN <- ARG, kind 1, dual". A side without variable prints as empty.
    for (const auto& p : rkEntries()) {
        RyVariable* pCalled = p->pkGetVar(1);
        RyVariable* pCaller = p->pkGetVar(0);
        char sz[700];
        std::snprintf(sz, sizeof sz, "%d %s <- %s, kind %d%s", p->iPosition(), pCalled ? pCalled->pszName() : "",
                      pCaller ? pCaller->pszName() : "", p->iKind(), p->fDual() ? ", dual" : "");
        // Passing the text through "%s" keeps a percent sign in a variable name from being read as
        // a format.
        m_pGenerator->PrintfComment("%s", sz);
    }
}

// An empty first operand makes the occurrence operation read the current number into szOccurs;
// RestoreOccurrence puts that field first to set it. Both take the name from fNames, so for the
// same side and variable they meet in the same field.
void JnNPTParmMapManager::SaveOccurrence(JnParmOccurrence* pOccurrence)
{
    RY_ASSERT(pOccurrence && pOccurrence->pVar, return);
    char szDS[256], szOccurs[256];
    if (!fNames(pkSideFnc(pOccurrence->iSide), pOccurrence->pVar, szDS, szOccurs)) return;
    char szComment[600];
    std::snprintf(szComment, sizeof szComment, RyResText(kTxtCppSaveOccurrence), pOccurrence->pVar->pszName());
    m_pGenerator->PrintfComment("%s", szComment);
    RPGCalc(*m_pGenerator, "", iOccurOp(), szDS, szOccurs, 5, 0);
}

void JnNPTParmMapManager::RestoreOccurrence(JnParmOccurrence* pOccurrence)
{
    RY_ASSERT(pOccurrence && pOccurrence->pVar, return);
    char szDS[256], szOccurs[256];
    if (!fNames(pkSideFnc(pOccurrence->iSide), pOccurrence->pVar, szDS, szOccurs)) return;
    char szComment[600];
    std::snprintf(szComment, sizeof szComment, RyResText(kTxtCppRestoreOccurrence), pOccurrence->pVar->pszName());
    m_pGenerator->PrintfComment("%s", szComment);
    RPGCalc(*m_pGenerator, szOccurs, iOccurOp(), szDS, "");
}

void JnNPTParmMapManager::MapInUnbound(JnParmMap* pEntry)
{
    // With no argument to move, the called field is initialised, so the call does not start from
    // what it held before.
    JnGenRPGFld* pFormal = pkSideFld(pEntry, JnParmOccurrence::kCalled);
    RY_ASSERT(pFormal, return);
    m_pGenerator->GenInitVariableFields(m_pCalledFnc, pFormal);
}

void JnNPTParmMapManager::MapInValue(JnParmMap* pEntry)
{
    JnGenRPGFld* pFormal = pkSideFld(pEntry, JnParmOccurrence::kCalled);
    JnGenRPGFld* pValue = pkSideFld(pEntry, JnParmOccurrence::kCaller);
    RY_ASSERT(pFormal && pValue, return);
    m_pGenerator->GenAssignField(pFormal, pValue, 1, 0);
}

void JnNPTParmMapManager::MapIn(JnParmMap* pEntry) { MapEntry(pEntry, 1); }

void JnNPTParmMapManager::MapOut(JnParmMap* pEntry) { MapEntry(pEntry, 0); }

void JnNPTParmMapManager::BeginLoop(const char* pszIndex, int iCount)
{
    // The index doubles as the occurrence number inside the loop. The string made by Number lives
    // until this call ends, so a pointer kept from it would dangle.
    m_pGenerator->GenDo(Number(iCount).c_str(), pszIndex, 5, 0);
}

void JnNPTParmMapManager::EndLoop()
{
    RPGCalc(*m_pGenerator, "", kTxtRpgOpENDDO, "", "");
    m_pGenerator->PrintfComment("%s", RyResText(kTxtRpgEndWhileLoop));
}

// Example: for a count of 5 inside a loop to 10, passes 1 to 5 take the first branch and 6 to 10
// the one after Else. EndBound has to close the condition with or without an Else.
void JnNPTParmMapManager::BeginBound(const char* pszIndex, int iCount)
{
    RPGCalc(*m_pGenerator, pszIndex, kTxtRpgOpIFLE, Number(iCount).c_str(), "");
}

void JnNPTParmMapManager::Else() { m_pGenerator->GenElseLine(); }

void JnNPTParmMapManager::EndBound() { m_pGenerator->GenEndIfLine(); }

void JnNPTParmMapManager::SetIndex(const char* pszIndex, JnParmMap* pEntry, int iSide)
{
    RY_ASSERT(pszIndex && pEntry, return);
    char szDS[256], szOccurs[256];
    // pkGetVar takes 1 for the called side and 0 for the caller, which the comparison yields.
    if (!fNames(pkSideFnc(iSide), pEntry->pkGetVar(iSide == JnParmOccurrence::kCalled), szDS, szOccurs)) return;
    RPGCalc(*m_pGenerator, pszIndex, iOccurOp(), szDS, "");
}

void JnNPTParmMapManager::StartCallerArray(JnParmMap* pEntry, int iSide)
{
    RY_ASSERT(pEntry, return);
    char szDS[256], szOccurs[256];
    if (!fNames(pkSideFnc(iSide), pEntry->pkGetVar(iSide == JnParmOccurrence::kCalled), szDS, szOccurs)) return;
    // The same operation as in SetIndex, with the saved number as first operand, so the generated
    // program must have filled that field through SaveOccurrence before.
    RPGCalc(*m_pGenerator, szOccurs, iOccurOp(), szDS, "");
}

void JnNPTParmMapManager::PrepareMapIn()
{
    // Writes no moves, just warnings. Called 10 and caller 10 pass; called 10 with a single caller
    // variable gives the first warning, called 10 with caller 5 the second, which also states the
    // caller's count. Unbound entries and single called variables are skipped.
    for (const auto& p : rkEntries()) {
        if (p->fCalledSingle()) continue;
        RyVariable* pFormal = p->pkGetVar(1);
        RY_ASSERT_AT(pFormal, 320, return);
        RyVariable* pActual = p->pkGetVar(0);
        if (!pActual) continue;
        const int iFormal = pFormal->iGetMultiOccurrence();
        const int iActual = pActual->iGetMultiOccurrence();
        if (iFormal == iActual) continue;
        const std::string strFormal = pFormal->pszName();
        const std::string strActual = pActual->pszName();
        if (!pActual->fIsMulti())
            m_pGenerator->ReportWarning(kMsgCppOccursToSingle, p->iPosition(), strFormal.c_str(), iFormal,
                                        strActual.c_str());
        else
            m_pGenerator->ReportWarning(kMsgCppOccursDiffer, p->iPosition(), strFormal.c_str(), iFormal,
                                        strActual.c_str(), iActual);
    }
}

// ---- Moves. ----

void JnNPTParmMapManager::MapEntry(JnParmMap* pEntry, int fIn)
{
    JnGenRPGFld* pFormal = pkSideFld(pEntry, JnParmOccurrence::kCalled);
    JnGenRPGFld* pActual = pkSideFld(pEntry, JnParmOccurrence::kCaller);
    RY_ASSERT(pFormal && pActual, return);
    // On the way back, an array has no one element to give to a plain field, so the entry is
    // reported and not moved. On the way in, the same pair is not stopped here.
    if (!fIn && pFormal->fIsArray() && !pActual->fIsArray()) {
        const std::string strFormal = RealName(pFormal);
        const std::string strActual = RealName(pActual);
        JnObj* pObj = m_pGenerator->pkGenWarning(kMsgCppDualArrayToSingle, strFormal.c_str(), strActual.c_str());
        fJnErrorLog(pObj, m_pGenerator->pkGetCurBlock(), kMsgCppDualArrayToSingle, strFormal.c_str(),
                    strActual.c_str());
        return;
    }
    if (m_pCalledFnc->fIsApi() && pFormal->fHasDateTimeField()) {
        MapLeaves(pActual, pFormal, fIn);
        return;
    }
    if (fIn)
        m_pGenerator->GenAssignField(pFormal, pActual, 1, 0);
    else
        m_pGenerator->GenAssignField(pActual, pFormal, 1, 0);
}

// Leaves pair up by repository object, not by position or name. With caller leaves A, B and called
// leaves B, C, just B is moved; A and C stay untouched.
void JnNPTParmMapManager::MapLeaves(JnGenRPGFld* pCaller, JnGenRPGFld* pCalled, int fIn)
{
    RY_ASSERT(pCaller && pCalled, return);
    JnContainer<JnObj> callerLeaves, calledLeaves;
    pCaller->iGetLeafFields(&callerLeaves);
    pCalled->iGetLeafFields(&calledLeaves);
    std::unordered_map<JnObj*, int> inCaller;
    for (JnObj* pLeaf : callerLeaves) inCaller.emplace(pLeaf, 1);
    for (JnObj* pLeaf : calledLeaves) {
        if (!inCaller.count(pLeaf)) continue;
        // The leaf is looked up in the variable of the field it came from, on either side, because
        // the repository object alone does not tell which variable is meant.
        JnGenRPGFld* pCallerLeaf = m_pCallerFnc->pkGetGenFld(pCaller->pkGetVariable(), pLeaf, nullptr);
        JnGenRPGFld* pCalledLeaf = m_pCalledFnc->pkGetGenFld(pCalled->pkGetVariable(), pLeaf, nullptr);
        RY_ASSERT(pCallerLeaf && pCalledLeaf, return);
        char szName[256] = "";
        pCalledLeaf->pszGetName(szName, 1);
        // The called leaf's type decides. The conversions take its name together with the caller's
        // field object, and fIn gives the direction.
        switch (pCalledLeaf->eGetFieldType()) {
        case FLD_DATE: m_pGenerator->GenDateConversionCall(pCallerLeaf, szName, fIn); break;
        case FLD_TIME: m_pGenerator->GenTimeConversionCall(pCallerLeaf, szName, fIn); break;
        case FLD_TIMESTAMP: m_pGenerator->GenTimestampConversionCall(pCallerLeaf, szName, fIn); break;
        default:
            // Each leaf moves the way of the mapping.
            if (fIn)
                m_pGenerator->GenAssignField(pCalledLeaf, pCallerLeaf, 1, 0);
            else
                m_pGenerator->GenAssignField(pCallerLeaf, pCalledLeaf, 1, 0);
        }
    }
}
