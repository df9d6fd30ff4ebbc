// Model transactions.
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnappstate.h"

// Registers the guard with the local model, records what is created meanwhile, and at the end
// detaches before unstoring the records unless SetOk was called.
JnMDLTransaction::JnMDLTransaction()
{
    if (JnLocalMdl* pMdl = Mdl()) pMdl->Trans(this);
}

JnMDLTransaction::~JnMDLTransaction()
{
    JnLocalMdl* pMdl = Mdl();
    // Another transaction's registration stays untouched when this one is not current.
    if (pMdl && pMdl->pkGetTrans() == this) pMdl->Trans(nullptr);
    if (!m_fOk) {
        JnIterator<JnObj> it(m_objects);
        while (it.Walk()) it.Data()->UnStore();
    }
}

void JnMDLTransaction::Add(JnObj* pObj)
{
    if (pObj) m_objects.AddToTail(pObj);
}

void JnMDLTransaction::RemoveDeleted(JnObj* pObj)
{
    if (pObj) m_objects.Remove(pObj);
}
