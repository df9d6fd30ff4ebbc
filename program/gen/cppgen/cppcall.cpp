// C++ function calls: the argument copies of the parameter mapping around a call of the
// run-time call manager.
#include "program/gen/cppgen/jncppgenerator.h"
#include "program/gen/cppgen/jncppparmmap.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/object/jnobj.h"

#include <cstring>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Fnc_gen";
// The build option's value with which calls pass their parameters.
constexpr int kParameterInterface = 1;
} // namespace

JnADBlock* JnCPPGenerator::pkGetFirstCall(JnObj* pCalled) const
{
    const auto it = m_firstCalls.find(pCalled);
    return it == m_firstCalls.end() ? nullptr : it->second;
}

void JnCPPGenerator::GenCall(int iCol, JnADBlock* pStatement)
{
    RY_ASSERT(pStatement && pStatement->eGetKind() == BLK_FUNCTIONCALL, return);
    auto* pCall = static_cast<JnADFunctionCall*>(pStatement);
    JnObj* pCalled = pCall->pobjGetCalled();
    RY_ASSERT(pCalled, return);
    if (fGenUsageTriples()) rkCalledFunctions().Add(pCalled);
    RyVariableStore* pStore = pkRyGetVariableStore(pCalled);
    RY_ASSERT(pStore, return);
    // A meta function is expanded where it is called.
    if (pStore->fIsMeta()) return;
    if (RyComponentManager::IsMethod(pCalled)) return GenComMethodCall(iCol, pCalled, pStatement);
    JnGenCppFnc* pFnc = pkGetGenCppFnc(pCalled);
    m_firstCalls.emplace(pCalled, pStatement);
    RY_ASSERT(pFnc, return);
    if (iGetParameterInterface() != kParameterInterface) return;
    // An HP-UX function writes the internal functions it calls into its own files.
    if (pFnc->fIsInternal() && m_fHPUXC) {
        int fKnown = 0;
        for (const InternalCall& call : m_internalCalls)
            if (call.pCalled == pCalled) fKnown = 1;
        if (!fKnown) m_internalCalls.push_back({pCalled, pStatement, 0});
    }
    {
        JnCppParmMapManager mapping(this, pFnc, pCall, iCol);
        mapping.GenMapIn();
        pFnc->GenRTDICall(iCol, 1);
        mapping.GenMapOut();
    }
    WriteDebugRestore(iCol);
    // The status the called function returned, into the Environment variable's field.
    for (RyVariable* pEnv : rkGetValidVariables()) {
        if (pEnv->eClass() != VC_Environment) continue;
        for (JnObj* pField : pEnv->rFields())
            if (pField->pszGetName() && std::strcmp(pField->pszGetName(), "*Returned status") == 0) {
                PrintfAt(iCol, "v->%s.%s = v->st_returned;\n\n", pszGetVarName(pEnv),
                         pkGetGenCppFld(pField)->pszMemberName());
                break;
            }
        break;
    }
    Write("\n");
}
