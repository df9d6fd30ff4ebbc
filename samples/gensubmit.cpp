#include "samples/gensubmit.h"

#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/ryquerystoremgr.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {
// The member's implementation language as the generate-and-build list finds it: its own, or
// the one it inherits (an heir of a function takes the ancestor's); "" for none.
std::string LanguageOf(JnObj* pMember)
{
    RyQueryStoreClient client(0);
    JnGenObj gen(pMember, client.GetQueryStore(), 0);
    char szLanguage[256] = "";
    return gen.pszGetSysValue(pMember->pkGetObjType()->GetImplVerb(), szLanguage) ? szLanguage : "";
}

// Whether a batch on this computer generates and builds an object of the language in full:
// neither the AS/400 file ("DDS") nor the C# function.
bool fBuiltHere(const std::string& strLanguage)
{
    return !strLanguage.empty() && strLanguage != "DDS" && strLanguage != "C#";
}

// Whether the object lies beneath the member in the list's tree: in the member's scope, or in
// the scope of something there.
bool fBeneath(JnObj* pObj, const std::set<JnObj*>& members)
{
    for (JnObj* p = pObj->pobjGetScope(); p; p = p->pobjGetScope())
        if (members.count(p)) return true;
    return false;
}
} // namespace

// Marks the memberships of "Order Entry" that a batch on this computer generates and builds in
// full: members with a language built here. The others stay in the list unmarked.
int fMarkSubmittedMembers(JnLocalMdl&)
{
    JnObj* pList = nullptr;
    for (JnObj* p : pk_TYPE_List->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), "Order Entry") == 0) pList = p;
    if (!pList) return std::fprintf(stderr, "tarn_sample: the list Order Entry is missing\n"), 0;
    std::set<JnObj*> members;
    for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext()) {
        JnObj* pMember = p->pobjGetTarget();
        if (p->fIsStored() && pMember) members.insert(pMember);
        JnObjType* pType = pMember ? pMember->pkGetObjType() : nullptr;
        if (!p->fIsStored() || !pType || !pType->GetImplVerb() || p->pkGetVerb() != pType->pkGetListVerb()) continue;
        if (fBuiltHere(LanguageOf(pMember))) p->SetSelectedforRemoteGen(1);
    }
    // A function the list reaches beneath a member (one of a member entity's views) is not
    // under the list itself: the submitting list marks the function.
    for (JnObj* pFunction : pk_TYPE_Function->Objects().Elements())
        if (pFunction->fIsStored() && !members.count(pFunction) && fBeneath(pFunction, members) &&
            fBuiltHere(LanguageOf(pFunction)))
            pFunction->SetSelectedforRemoteGen(1);
    return 1;
}
