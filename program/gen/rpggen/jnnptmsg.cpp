// The RPG message objects.
#include "program/gen/rpggen/jnnptmsg.h"

#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpggenbase.h"
#include "program/gen/rpggen/jnrpgname.h"

#include "platform/ryutil/ryassert.h"

#include <cstring>

namespace {
// Names a message's parameter structure and gathers its parameter fields. The constructor hands
// the query store to the base class, takes a message number for the name, then looks the fields up
// in the top function's System variable.
constexpr char kSource[] = "Src\\Gen\\Genobj\\Nptmsg";

// Runs in the initialiser list, before the constructor's own check of pFnc, so it has to cope with
// null itself.
JnQrySto* pkStoreOf(JnGenRPGFnc* pFnc)
{
    JnRPGGeneratorBase* pGen = pFnc ? pFnc->pkGetGenerator() : nullptr;
    return pGen ? pGen->GenObj().pkGetQueryStore() : nullptr;
}
} // namespace

JnNPTMsgGenObj::JnNPTMsgGenObj(JnObj* pMessage, JnGenRPGFnc* pFnc, int fNoImplName)
    : JnGenMsg(pMessage, pkStoreOf(pFnc), fNoImplName)
{
    RY_ASSERT(pFnc && pFnc->pkGetGenerator(), return);
    JnRPGGeneratorBase* pGen = pFnc->pkGetGenerator();
    char sz[256] = "";
    m_strName = pszMakeRPGName(sz, 24, pGen->iNextMsgNo(), 0);
    JnGenRPGFnc* pTop = pGen->pkGetTopFnc();
    RY_ASSERT(pTop, return);
    RyVariable* pSystem = pTop->pkGetSystemVariable();
    RY_ASSERT(pSystem, return);
    for (JnObj* pField : rGetParmFields()) {
        JnGenRPGFld* pFld = pTop->pkGetLocalGenFld(pSystem, pField, pMessage);
        // A field without field object is skipped, so positions in the list need not agree with
        // rGetParmFields.
        RY_ASSERT(pFld, continue);
        m_lstParmFlds.AddToTail(pFld);
    }
}

JnNPTMsgGenObj::~JnNPTMsgGenObj() = default;

char* JnNPTMsgGenObj::pszGetName(char* pszBuf) const
{
    std::strcpy(pszBuf, m_strName.c_str());
    return pszBuf;
}
