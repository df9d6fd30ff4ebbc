// The error store's seams over the open local model and the main frame.
#include "winbase/error/errmodel.h"

#include "repository/lclmdl/jnliststatus.h"

#include "winbase/error/ryerrmdiwindow.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/utils/jnapplication.h"
#include "winbase/dialogs/jnwindialog.h"
#include "resources/ids/ui/msglog.h"

namespace {
// The object of a type by surrogate, in the open model's metamodel.
JnObj* FindObject(int32_t iTypeId, int32_t sur)
{
    JnMetaData* pMeta = pk_APP ? pk_APP->pkMetaData : nullptr;
    // A type id of 0, which fDescribe reports for an object without a type, never finds anything.
    // Without an open application or metadata the result is null as well.
    JnObjType* pType = pMeta && iTypeId > 0 ? pMeta->pkGetType(iTypeId) : nullptr;
    return pType ? pType->FindObject(sur) : nullptr;
}

RyString DisplayName(JnObj* pObj)
{
    const char* pszName = pObj->pszName(nullptr, JN_NAME_TYPE_ID, nullptr);
    return RyString(pszName ? pszName : "");
}
} // namespace

int RyErrModelObjects::fDescribe(JnObj* pObj, RyString& strName, int32_t& iTypeId, int32_t& surObj)
{
    // On 0 the three outputs keep their old values.
    if (!pObj) return 0;
    strName = DisplayName(pObj);
    JnObjType* pType = pObj->pkGetObjType();
    iTypeId = pType ? pType->iGetId() : 0;
    surObj = pObj->surGetSurrogate();
    return 1;
}

int32_t RyErrModelObjects::surGetFunction(JnADFunction* pFunction)
{
    return pFunction ? pFunction->surGetSurrogate() : 0;
}

int RyErrModelObjects::fFindObject(int32_t iTypeId, int32_t sur, RyString& strName, int& fStored)
{
    JnObj* pObj = FindObject(iTypeId, sur);
    if (!pObj) return 0;
    strName = DisplayName(pObj);
    // An object that is not stored still counts as found; the caller has to look at fStored.
    fStored = pObj->fIsStored();
    return 1;
}

int RyErrModelObjects::fGetJumpTarget(int32_t iTypeId, int32_t surObj, int32_t surFunction, JnObj*& pObj,
                                      JnADFunction*& pFunction)
{
    // Both pointers are written even when the result is 0, and pObj may then point to an object
    // that is not stored.
    pObj = FindObject(iTypeId, surObj);
    // The cast gives null when the surrogate belongs to something other than a function. The
    // result does not depend on it, so callers must test pFunction even after 1.
    pFunction = dynamic_cast<JnADFunction*>(FindObject(iTypeId, surFunction));
    return pObj && pObj->fIsStored();
}

int RyErrModelObjects::fUpdatingFromGenAndBuild()
{
    return pk_APP && pk_APP->pkLocalMdl && pk_APP->pkLocalMdl->GetUpdateFromGenAndBuild();
}

void RyErrModelObjects::SetBuildStatus(int32_t iTypeId, int32_t surObj, int32_t surList, const char* pszStatus)
{
    // Whatever cannot be found, be it the model, the list or the object, is passed on as null.
    SetListMemberStatus(pk_APP ? pk_APP->pkLocalMdl : nullptr,
                        pk_TYPE_List ? pk_TYPE_List->FindObject(surList) : nullptr, FindObject(iTypeId, surObj),
                        pszStatus);
}

int RyErrFrameHost::fChooseFile(int fSave, const char* pszFilter, Window* pOwner, RyString& strPath)
{
    JnFileDialog dialog(pOwner ? pOwner : pkGetMessageBoxOwner(), pszFilter, fSave, !fSave, nullptr, nullptr);
    // Any result but 1 leaves strPath unchanged.
    if (dialog.Result() != 1) return 0;
    strPath = dialog.GetFileName();
    return 1;
}

RyErrLogWindow* RyErrFrameHost::pkCreateLogWindow(RyErrStore* pStore)
{
    auto* pWindow = new RyErrMDIWindow(kMenuMessageLog, 0);
    // The window gets its store before it is handed back, so the caller does not receive one
    // without it.
    pWindow->Init(pStore);
    return pWindow;
}
