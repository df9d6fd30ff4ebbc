#include "samples/gensubmit.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"

#include <cstdio>
#include <cstring>

namespace {
// The member's implementation language; "" for none.
const char* pszLanguageOf(JnObj* pMember)
{
    JnVerb* pVerb = pMember->pkGetObjType()->GetImplVerb();
    for (JnTriple* p = pMember->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsStored() && p->pkGetVerb() == pVerb && p->pobjGetTarget() && p->pobjGetTarget()->pszGetName())
            return p->pobjGetTarget()->pszGetName();
    return "";
}
} // namespace

// Marks the memberships of "Order Entry" that a batch on this computer generates and builds in
// full: members with a language, but for "DDS", whose physical files only an AS/400 builds.
// The others stay in the list unmarked.
int fMarkSubmittedMembers(JnLocalMdl&)
{
    JnObj* pList = nullptr;
    for (JnObj* p : pk_TYPE_List->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), "Order Entry") == 0) pList = p;
    if (!pList) return std::fprintf(stderr, "tarn_sample: the list Order Entry is missing\n"), 0;
    for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext()) {
        JnObj* pMember = p->pobjGetTarget();
        JnObjType* pType = pMember ? pMember->pkGetObjType() : nullptr;
        if (!p->fIsStored() || !pType || !pType->GetImplVerb() || p->pkGetVerb() != pType->pkGetListVerb()) continue;
        const char* pszLanguage = pszLanguageOf(pMember);
        // Neither the AS/400 file nor the C# function: no build of this computer takes them.
        if (*pszLanguage && std::strcmp(pszLanguage, "DDS") != 0 && std::strcmp(pszLanguage, "C#") != 0)
            p->SetSelectedforRemoteGen(1);
    }
    return 1;
}
