// The inheritance of action diagrams.
#include "actiondiagram/query/jnadinherit.h"

#include "actiondiagram/project/adreport.h"
#include "actiondiagram/store/jnadstorestream.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "resources/ids/adstore.h"

#include <unordered_map>
#include <vector>

namespace {
constexpr const char* kSource = "Src\\Query\\Adinherit";
} // namespace

int iADGetStoredKind(JnObj* pFunction)
{
    JnLargeProperty* pProp = pFunction ? pFunction->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1) : nullptr;
    if (!pProp) return 0;
    JnADStoreHeader header(0);
    JnADStoreStream stream(pProp, header);
    // A header that does not check leaves the kind at 0, the same answer as for no diagram; the
    // stream is finished on both paths.
    const int iKind = stream.fReadHeader(0, 1) ? header.iGetKind() : 0;
    stream.Finish();
    return iKind;
}

JnObj* pkADResolveInheritance(JnObj* pFunction, JnContainer<JnObj>* pFunctions)
{
    RY_ASSERT(pFunction, return nullptr);
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pFunction) : nullptr;
    // Leaves before the container is touched, so a circular inheritance gives null and an
    // unchanged container.
    if (!pQry || pQry->fHasCircularity(1)) return nullptr;
    JnContainer<JnObj> local;
    JnContainer<JnObj>& functions = pFunctions ? *pFunctions : local;
    functions.Add(pFunction);

    JnContainer<JnQryObj> inherited;
    pQry->iQueryInheritenceObjects(inherited);
    std::vector<JnObj*> ancestors;
    std::unordered_map<JnObj*, int> occurrences;
    for (JnQryObj* p : inherited) {
        JnObj* pReal = p->pobjGetReal();
        if (!pReal || pReal == pFunction || pReal->pkGetObjType() != pk_TYPE_Function) continue;
        ancestors.push_back(pReal);
        // An ancestor reached by several paths is listed several times, and it can be the top only
        // at its last place. With the list A (full), B (inheriting), A, the first A still has one
        // occurrence left and is passed over, B is added, and the second A ends the walk as the
        // top.
        ++occurrences[pReal];
    }
    JnObj* pTop = nullptr;
    for (JnObj* pAncestor : ancestors) {
        --occurrences[pAncestor];
        const int iKind = iADGetStoredKind(pAncestor);
        if (iKind == AD_KIND_FULL && occurrences[pAncestor] == 0) {
            pTop = pAncestor;
            functions.Add(pAncestor);
            break;
        }
        if (iKind == AD_KIND_INHERITING) functions.Add(pAncestor);
    }

    // Walked from the function back to the top: the first full diagram stays, others go.
    std::vector<JnObj*> full;
    std::vector<JnObj*> order(functions.begin(), functions.end());
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (iADGetStoredKind(*it) == AD_KIND_FULL) full.push_back(*it);
    // One full diagram is the normal case: the top's, or the function's own when no ancestor has
    // one.
    if (full.size() < 2) return pTop;
    fADErrorLog(pFunction, nullptr, kMsgTwoTopDiagrams);
    // The function comes first in this walk, so with a full diagram of its own it is full[0] and
    // the top is full[1]. The top is removed and null returned, which makes JnADMemStr::Init fall
    // back on the function's own diagram.
    for (size_t i = 1; i < full.size(); ++i) functions.Remove(full[i]);
    return nullptr;
}
