// The error store's seams as the program installs them: the access to the objects of the
// open local model, and the host that owns the store's boxes and chooses its files over the
// main frame.
#pragma once

#include "winbase/error/errhost.h"
#include "winbase/error/errobjects.h"

class RyErrModelObjects : public RyErrObjectAccess {
public:
    int fDescribe(JnObj* pObj, RyString& strName, int32_t& iTypeId, int32_t& surObj) override;
    int32_t surGetFunction(JnADFunction* pFunction) override;
    int fFindObject(int32_t iTypeId, int32_t sur, RyString& strName, int& fStored) override;
    int fGetJumpTarget(int32_t iTypeId, int32_t surObj, int32_t surFunction, JnObj*& pObj,
                       JnADFunction*& pFunction) override;
    int fUpdatingFromGenAndBuild() override;
    void SetBuildStatus(int32_t iTypeId, int32_t surObj, int32_t surList, const char* pszStatus) override;
};

class RyErrFrameHost : public RyErrStoreHost {
public:
    // The file dialog over the owner (the main frame for none), opening an existing file or
    // saving.
    int fChooseFile(int fSave, const char* pszFilter, Window* pOwner, RyString& strPath) override;
    // The message log window (RyErrMDIWindow), initialised with the store.
    RyErrLogWindow* pkCreateLogWindow(RyErrStore* pStore) override;
};
