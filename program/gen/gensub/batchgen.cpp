// The command-line batch.
#include "program/gen/gensub/batchgen.h"

#include "program/gen/adgen/jngendriver.h"
#include "program/gen/adgen/jngenstatwin.h"
#include "program/gen/gensub/genbuildopts.h"

#include "actiondiagram/query/jnadmemstr.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "winbase/error/errreport.h"
#include "resources/ryresids.h"

#include <strings.h>

#include <unordered_set>
#include <vector>

namespace {
int s_iGenerated = -1;

// The members of the model's lists that can be generated (their type has an implementation
// verb), in list order, each once.
std::vector<JnObj*> ListMembers()
{
    std::vector<JnObj*> members;
    std::unordered_set<JnObj*> seen;
    if (!pk_TYPE_List) return members;
    for (JnObj* pList : pk_TYPE_List->Objects().Elements()) {
        if (!pList->fIsStored()) continue;
        JnGenObj list(pList, nullptr, 0);
        JnQryObj* pQry = list.pkGetQueryObject();
        if (!pQry) continue;
        JnContainer<JnQryTrp> triples;
        pQry->iQueryTriples(triples, nullptr, 0, 0);
        for (JnQryTrp* pTrp : triples) {
            JnQryObj* pTarget = pTrp->pkGetTarget();
            JnObj* pMember = pTarget ? pTarget->pobjGetReal() : nullptr;
            if (!pMember || !pMember->pkGetObjType() || !pMember->pkGetObjType()->GetImplVerb()) continue;
            if (seen.insert(pMember).second) members.push_back(pMember);
        }
    }
    return members;
}

// The Generate command's road for one member, within the batch's status window; whether it
// generated.
int fGenerateMember(JnObj* pObj)
{
    if (fADOpenWithReduced()) {
        RaiseError(kMsgReducedCheckingOpen, 1);
        return 0;
    }
    if (!pObj->fIsStored()) return 0;
    char szName[JnObj::kNameBufLen] = "";
    pObj->pszGetFullName(szName);
    JnGenObj gen(pObj, nullptr, 0);
    if (!gen.fCanImplement()) return ErrorLog(kMsgImplementSysNo, szName), 0;
    char szLanguage[256] = "";
    gen.pszGetSysValue(pObj->pkGetObjType()->GetImplVerb(), szLanguage);
    if (!*szLanguage) return ErrorLog(kMsgNoImplLanguage, szName), 0;
    return fGenerateObject(pObj, 0, 0) ? 1 : 0;
}
} // namespace

int iBatchGenBuild(RyString* pstrMode)
{
    // Without build options nothing runs; the log tells why.
    if (!pkGetBuildOptions()) {
        s_iGenerated = -1;
        ErrorLogFile();
        return 1;
    }
    s_iGenerated = 0;
    const char* pszMode = pstrMode ? pstrMode->c_str() : "";
    if (strcasecmp(pszMode, "gen") == 0 || strcasecmp(pszMode, "genbuild") == 0) {
        for (JnObj* pObj : ListMembers()) s_iGenerated += fGenerateMember(pObj);
        FinishGenStatus();
    }
    ErrorLogFile();
    return 1;
}

int iBatchGeneratedCount() { return s_iGenerated; }
