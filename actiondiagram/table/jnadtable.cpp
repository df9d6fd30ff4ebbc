// The statement table's token list and its answers to tokens.
#include "actiondiagram/table/jnadtable.h"

#include "actiondiagram/project/adreport.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/ryassert.h"
#include "resources/ryresids.h"

namespace {
constexpr const char* kSource = "Src\\Adtable\\Adtable";
} // namespace

JnADTable* myTABLE = nullptr;

JnADTable::~JnADTable() { m_tokens.FlushData(); }

JnADTabToken* JnADTable::AddToken(JnADTabToken* pToken)
{
    m_tokens.Add(pToken);
    return pToken;
}

const char* JnADTable::pszGetTokenValues(int iNumber) const
{
    for (JnADTabToken* pToken : m_tokens)
        if (pToken->iGetNumber() == iNumber)
            return pToken->rkGetValues().empty() ? "" : pToken->rkGetValues()[0].c_str();
    return "";
}

JnObj* JnADTable::pkFindTableSystem(const char* pszName)
{
    RY_ASSERT(pszName, return nullptr);
    JnLocalMdl* pMdl = pk_APP ? static_cast<JnApplication*>(pk_APP)->pkLocalMdl : nullptr;
    JnObj* pSystem = pMdl && pk_TYPE_System
                         ? pk_TYPE_System->FindObject(pszName, nullptr, nullptr, pMdl->iGetGrpMdlId(), 0, 0)
                         : nullptr;
    if (!pSystem) fADErrorLog(nullptr, nullptr, kMsgUnknownSystemType, pszName);
    return pSystem;
}
