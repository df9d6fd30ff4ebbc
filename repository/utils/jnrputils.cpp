// Finding or creating objects and triples on behalf of an editor.
#include "repository/utils/jnrputils.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jnobjresolve.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnappstate.h"
#include "repository/view/jnentvw.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/repository.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// Finds or creates the objects and triples an editor names, and collects labels, base objects and
// fields into containers. Creating an object may first need the user's consent, depending on the
// confirm-create option; a refusal gives null, as does the lack of an open local model. The
// functions that fill a container empty it before anything else, so a call that ends early leaves
// no old entries behind.
const char kSource[] = "Src\\Utils\\Rputils";

// The longest name a question shows whole; a longer one shows its end after ".....".
constexpr size_t kShownNameLen = 100;

RyString FullName(JnObj* pObj)
{
    RyString str;
    pObj->DoName(str, 0, nullptr);
    return str;
}

// The "create object" option's answer whether to ask before creating.
bool fAskBeforeCreate(JnObjType* pType, JnObj* pScope)
{
    // Option 1 asks for scoped and unscoped objects, option 2 for unscoped ones only. A type's
    // fNoQueryCreate lifts the question for unscoped objects but not for scoped ones.
    int iOption = JnIntOptions::GetIntOption(JN_OPT_CONFIRM_CREATE);
    if (pScope) return iOption == 1;
    return (iOption == 1 || iOption == 2) && !pType->fNoQueryCreate();
}

// The name a question about a scoped object shows; empty when a numbered qualifier is missing.
std::string ScopedQuestionName(const char* pszName, JnObjType* pType, JnObj* pScope)
{
    std::string str(FullName(pScope).c_str());
    if (pType == pk_TYPE_Qualifier || pType == pk_TYPE_Attribute) {
        // A name such as "12" is read as the surrogate of a qualifier, whose full name is then
        // shown after the scope's. Text that does not start with a number gives 0 and is treated
        // as a plain name.
        if (LONG sur = std::strtol(pszName, nullptr, 10)) {
            JnObj* pQualifier = pk_TYPE_Qualifier ? pk_TYPE_Qualifier->FindObject(sur) : nullptr;
            if (!pQualifier) return std::string();
            return str + "." + FullName(pQualifier).c_str();
        }
    }
    // A name with a dot is taken to carry its scope already, so the scope is not put in front a
    // second time.
    if (std::strchr(pszName, '.')) return pszName;
    return str + "." + pszName;
}
} // namespace

int fQueryCreate(char* pszName, char* pszTypeName, Window* pParent)
{
    // With no window to ask in, the answer counts as no, so a creation that needs consent does not
    // happen.
    if (!pParent) return 0;
    std::string strName(pszName ? pszName : "");
    // A name of 130 characters is shown as five dots and its last 100, which keeps the end, where
    // qualified names differ most often.
    if (strName.size() > kShownNameLen) strName = "....." + strName.substr(strName.size() - kShownNameLen);
    const char* pszType = pszTypeName ? pszTypeName : "";
    const char* pszFormat = RyResText(kMsgObjectDoesNotExist);
    std::string strText(std::strlen(pszFormat) + std::strlen(pszType) + strName.size() + 1, '\0');
    int n = std::snprintf(strText.data(), strText.size(), pszFormat, pszType, strName.c_str());
    strText.resize(n > 0 ? static_cast<size_t>(n) : 0);
    std::string strCaption(RyResText(kTxtCreateObjectCaption));
    std::string strQuestion(RyResText(kTxtCreateObjectQuestion));
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    if (!pCallbacks) return 0;
    return pCallbacks->AskYesNo(0, strCaption.data(), strText.data(), strQuestion.data(), pParent) ? 1 : 0;
}

JnObj* pkJNQueryCreateObject(char* pszName, JnObjType* pType, JnObj* pScope, Window* pParent)
{
    RY_ASSERT(pszName && pType, return nullptr);
    if (fAskBeforeCreate(pType, pScope)) {
        std::string strAsked = pScope ? ScopedQuestionName(pszName, pType, pScope) : std::string(pszName);
        // Covers a qualifier number that was not found, and also an empty unscoped name. When no
        // question is due, an empty name is not stopped here.
        if (strAsked.empty()) return nullptr;
        std::string strType(pType->pszGetName());
        if (!fQueryCreate(strAsked.data(), strType.data(), pParent)) return nullptr;
    }
    char* pszOwn = pszName;
    // With a scope, "Order.Number" creates "Number". Without one the dots stay part of the name.
    if (pScope)
        if (char* pszDot = std::strrchr(pszName, '.')) pszOwn = pszDot + 1;
    // Cuts the name inside the caller's own buffer, so that buffer must be writable and the caller
    // sees the shortened name afterwards.
    if (std::strlen(pszOwn) > static_cast<size_t>(JnObjRecord::kNameLen)) pszOwn[JnObjRecord::kNameLen] = '\0';
    JnLocalMdl* pMdl = Mdl();
    return pMdl ? pMdl->NewObject(pszOwn, pType, pScope) : nullptr;
}

JnObj* pobjHasOrCreateVariable(Window* pParent, char* pszName)
{
    RY_ASSERT(pszName && pk_TYPE_Variable, return nullptr);
    // An existing variable is returned before any question, so the option matters only for a new
    // name.
    if (JnObj* pFound = pobjJNResolveObjName(nullptr, pszName, pk_TYPE_Variable, 0)) return pFound;
    int iOption = JnIntOptions::GetIntOption(JN_OPT_CONFIRM_CREATE);
    if ((iOption == 1 || iOption == 2) && !pk_TYPE_Variable->IsComment() && !pk_TYPE_Variable->fIsConstant()) {
        std::string strType(pk_TYPE_Variable->pszGetName());
        if (!fQueryCreate(pszName, strType.data(), pParent)) return nullptr;
    }
    JnLocalMdl* pMdl = Mdl();
    return pMdl ? pMdl->NewObject(pszName, pk_TYPE_Variable, nullptr) : nullptr;
}

int fCreateTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    RY_ASSERT(pSource && pVerb && pTarget, return 0);
    // Only the source has to be editable; the target is not tested.
    if (!pSource->fCanEdit(0, 1)) return 0;
    JnLocalMdl* pMdl = Mdl();
    return pMdl && pMdl->CreateTriple(pSource, pVerb, pTarget, 1) ? 1 : 0;
}

void GetObjLabels(JnObj* pObj, JnContainer<JnObj>& labels)
{
    labels.InitContainer();
    RY_ASSERT(pObj && pk_TYPE_Label, return);
    pk_TYPE_Label->FindObject(pObj, labels);
}

int fGetBaseObjects(JnObj* pObj, JnContainer<JnObj>& out)
{
    out.InitContainer();
    RY_ASSERT(pObj, return 0);
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
    // An object without a query object counts as success with an empty list. The result 0 is kept
    // for a null object.
    if (!pQry) return 1;
    JnContainer<JnQryObj> ancestors;
    pQry->iQueryInheritenceObjects(ancestors);
    // Ancestors without a real object are skipped, and so is the object itself, so the list holds
    // proper bases only.
    for (JnQryObj* pAncestor : ancestors)
        if (JnObj* pBase = pAncestor->pobjMakeReal(nullptr); pBase && pBase != pObj) out.AddToTail(pBase);
    return 1;
}

void fGetFields(JnObj* pView, JnContainer<JnObj>& out)
{
    out.InitContainer();
    if (pView) {
        // The client lives for this block only, so query objects must not leave it; the container
        // receives JnObj pointers.
        RyQueryStoreClient client(0);
        JnQrySto* pStore = client.GetQueryStore();
        if (JnQryObj* pQry = pStore ? pStore->pkQueryReal(pView) : nullptr)
            JnQryVwHasFld(pQry, &out, static_cast<RyVarClass>(0));
        return;
    }
    RY_ASSERT(pk_TYPE_Field, return);
    // Without a view the candidates are the fields of the whole metamodel, limited to those that
    // are stored.
    pk_TYPE_Field->Objects().ForEach([&](JnObj* pField) {
        if (pField->fIsStored()) out.AddToTail(pField);
    });
}

JnObj* GetTargetObject(JnQrySto* pStore, JnObj* pObj, JnVerb* pVerb)
{
    RY_ASSERT(pStore && pObj, return nullptr);
    JnQryObj* pQry = pStore->pkQueryReal(pObj);
    if (!pQry) return nullptr;
    JnContainer<JnQryTrp> triples;
    pStore->iQueryTriples(triples, pQry, pVerb, 0, 0);
    // The first triple that leads to a real object decides, and later ones are not looked at. A
    // target that cannot be made real itself is replaced by its real base, if it has one.
    for (JnQryTrp* t : triples) {
        JnQryObj* pTarget = t->pkGetTarget();
        if (!pTarget) continue;
        JnObj* pResult = pTarget->pobjMakeReal(nullptr);
        if (!pResult) pResult = pTarget->pobjGetBaseReal();
        if (pResult) return pResult;
    }
    return nullptr;
}
