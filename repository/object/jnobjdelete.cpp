// Deleting model objects: the user's confirmation and the restoring of a delete bucket.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ryresids.h"

#include <cstdio>

namespace {
const char kSource[] = "Src\\Object\\Object";

} // namespace

int JnObj::fQueryDelete(Window*)
{
    if (!fCheckCanEdit()) return 0;
    const char* pszDisplay = pszName(nullptr, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr);
    char szText[512];
    std::snprintf(szText, sizeof szText, pszJnGetResStr(kMsgDeleteQuestion), pszDisplay ? pszDisplay : "");
    char szCaption[64];
    std::snprintf(szCaption, sizeof szCaption, "%s", pszJnGetResStr(kTxtDeleteCaption));
    return pkRepoCallbacks()->AskYesNo(1, szCaption, szText, nullptr, nullptr);
}

int JnObj::fUnDelete(JnDeleteBucket* pBucket)
{
    RY_ASSERT_AT(pBucket, 475, return 0);
    JnMetaData* pMeta = Meta();
    JnIterator<JnObj> objects(pBucket->pkGetObjects());
    while (objects.Walk()) {
        JnObj* pObj = objects.Data();
        pObj->SetModified();
        if (pObj->JnObjRecord::fIsStored()) continue;
        pObj->Store();
        // Triples of the object and of those it scopes were found invisible while it was
        // deleted; they are worked out again.
        if (pMeta) pMeta->ClearVisibility();
        if (!pObj->fIsValidObject()) {
            pObj->UnStore();
            return 0;
        }
    }
    JnLocalMdl* pMdl = Mdl();
    JnIterator<JnTriple> triples(pBucket->pkGetTriples());
    while (triples.Walk()) {
        JnTriple* pTriple = triples.Data();
        pTriple->SetModified();
        if (pTriple->JnObjRecord::fIsStored()) continue;
        pTriple->Store();
        pTriple->ClearVis();
        if (!pMdl || !pMdl->ValidTriple(pTriple, 1)) {
            pTriple->UnStore();
            return 0;
        }
    }
    return 1;
}
