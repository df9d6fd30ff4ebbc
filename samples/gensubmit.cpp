#include "samples/gensubmit.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"

#include <cstdio>
#include <cstring>

int fMarkSubmittedMembers(JnLocalMdl&)
{
    JnObj* pList = nullptr;
    for (JnObj* p : pk_TYPE_List->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), "Order Entry") == 0) pList = p;
    if (!pList) return std::fprintf(stderr, "tarn_sample: the list Order Entry is missing\n"), 0;
    for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext()) {
        JnObj* pMember = p->pobjGetTarget();
        JnObjType* pType = pMember ? pMember->pkGetObjType() : nullptr;
        if (p->fIsStored() && pType && pType->GetImplVerb() && p->pkGetVerb() == pType->pkGetListVerb())
            p->SetSelectedforRemoteGen(1);
    }
    return 1;
}
