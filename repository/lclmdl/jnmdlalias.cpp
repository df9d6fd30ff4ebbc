// The local model's alias tables: one for each library model whose surrogates it reads.
#include "repository/lclmdl/jnaliastbl.h"
#include "repository/lclmdl/jnlocalmdl.h"

#include "platform/ryutil/ryassert.h"

// Keeps at most one current alias table, which pSetCurAliasTbl finds, pInitAliasTbl finds or
// creates, and fEvalCurAliasTbl keeps or drops. The tables are owned by m_aliasTables.
const char kSource[] = "Src\\LclMdl\\Lclmdl";

JnAliasTbl* JnLocalMdl::pSetCurAliasTbl(int id)
{
    // Cleared first, so a failed search leaves no table current.
    m_pCurAliasTbl = nullptr;
    if (id < 0 || id == iGetGrpMdlId()) return nullptr;
    for (const auto& pTable : m_aliasTables)
        if (pTable->iGetId() == id) return m_pCurAliasTbl = pTable.get();
    return nullptr;
}

JnAliasTbl* JnLocalMdl::pInitAliasTbl(int id)
{
    if (pSetCurAliasTbl(id)) {
        m_pCurAliasTbl->Init();
        return m_pCurAliasTbl;
    }
    m_aliasTables.push_back(std::make_unique<JnAliasTbl>(id));
    return m_pCurAliasTbl = m_aliasTables.back().get();
}

int JnLocalMdl::fEvalCurAliasTbl()
{
    RY_ASSERT(m_pCurAliasTbl, return 0);
    if (m_pCurAliasTbl->fKeep()) return 1;
    for (auto it = m_aliasTables.begin(); it != m_aliasTables.end(); ++it) {
        if (it->get() == m_pCurAliasTbl) {
            m_aliasTables.erase(it);
            break;
        }
    }
    // Erasing destroyed the table, so the pointer would dangle.
    m_pCurAliasTbl = nullptr;
    return 0;
}
