// The build manager's interfaces, as C++ classes on IUnknown with their methods in their
// positions (a reserved slot keeps the place of a method the client never calls), and the
// build manager of our own behind them, found in-process by its class id.
#pragma once

#include "platform/oleaut/oatypeinfo.h"
#include "platform/oleaut/oleauto.h"

#include <functional>

extern const CLSID CLSID_RyBuildRequestMgr;
extern const IID IID_IRyBuildRequestMgr;
extern const IID IID_IRyBuildEvents;
extern const IID IID_IClassFactory;
extern const IID IID_IConnectionPoint;

constexpr HRESULT REGDB_E_READREGDB = kHr(0x80040150);
constexpr HRESULT CONNECT_E_NOCONNECTION = kHr(0x80040200);

class IClassFactory : public IUnknown {
public:
    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
    virtual HRESULT LockServer(BOOL fLock) = 0;

protected:
    ~IClassFactory() = default;
};

class IConnectionPoint : public IUnknown {
public:
    virtual HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) = 0;
    virtual HRESULT Unadvise(DWORD dwCookie) = 0;

protected:
    ~IConnectionPoint() = default;
};

// The build events: "BuildFinished", dispatch id 1.
class IRyBuildEvents : public IDispatch {
public:
    virtual HRESULT BuildFinished() = 0;

protected:
    ~IRyBuildEvents() = default;
};

class IRyBuildMessage : public IDispatch {
public:
    virtual HRESULT get_Text(BSTR* pbstrText) = 0;
    virtual HRESULT Reserved2() { return E_NOTIMPL; }
    virtual HRESULT get_MessageId(LONG* plId) = 0;
    virtual HRESULT Reserved4() { return E_NOTIMPL; }
    virtual HRESULT get_Time(LONG* plTime) = 0;

protected:
    ~IRyBuildMessage() = default;
};

class IRyBuildMessages : public IDispatch {
public:
    virtual HRESULT Count(LONG* plCount) = 0;
    // Counted from 1.
    virtual HRESULT Item(LONG lIndex, IRyBuildMessage** ppMessage) = 0;
    virtual HRESULT Reserved3() { return E_NOTIMPL; }
    virtual HRESULT Reserved4() { return E_NOTIMPL; }
    virtual HRESULT Reserved5() { return E_NOTIMPL; }
    virtual HRESULT Reserved6() { return E_NOTIMPL; }
    virtual HRESULT Clear() = 0;

protected:
    ~IRyBuildMessages() = default;
};

class IRyMSDevTarget : public IDispatch {
public:
    virtual HRESULT Reserved1() { return E_NOTIMPL; }
    virtual HRESULT put_DesignName(BSTR bstr) = 0;
    virtual HRESULT Reserved3() { return E_NOTIMPL; }
    virtual HRESULT put_ImplementationName(BSTR bstr) = 0;
    virtual HRESULT Reserved5() { return E_NOTIMPL; }
    virtual HRESULT Reserved6() { return E_NOTIMPL; }
    virtual HRESULT Reserved7() { return E_NOTIMPL; }
    virtual HRESULT put_ProjectFileName(BSTR bstr) = 0;
    virtual HRESULT Reserved9() { return E_NOTIMPL; }
    virtual HRESULT Reserved10() { return E_NOTIMPL; }
    virtual HRESULT Reserved11() { return E_NOTIMPL; }
    virtual HRESULT put_ProjectPath(BSTR bstr) = 0;
    virtual HRESULT Reserved13() { return E_NOTIMPL; }
    virtual HRESULT Reserved14() { return E_NOTIMPL; }
    virtual HRESULT Reserved15() { return E_NOTIMPL; }
    virtual HRESULT put_ListPath(BSTR bstr) = 0;

protected:
    ~IRyMSDevTarget() = default;
};

class IRyMSDevTargets : public IDispatch {
public:
    virtual HRESULT Reserved1() { return E_NOTIMPL; }
    virtual HRESULT Reserved2() { return E_NOTIMPL; }
    virtual HRESULT Reserved3() { return E_NOTIMPL; }
    virtual HRESULT Reserved4() { return E_NOTIMPL; }
    virtual HRESULT Reserved5() { return E_NOTIMPL; }
    virtual HRESULT Add(BSTR bstrName, IRyMSDevTarget** ppTarget) = 0;

protected:
    ~IRyMSDevTargets() = default;
};

class IRyMSDevBuildRequest : public IDispatch {
public:
    virtual HRESULT Reserved1() { return E_NOTIMPL; }
    virtual HRESULT put_WorkspacePath(BSTR bstr) = 0;
    virtual HRESULT CreateTargets(LONG lCount, IRyMSDevTargets** ppTargets) = 0;
    virtual HRESULT Reserved4() { return E_NOTIMPL; }
    virtual HRESULT Reserved5() { return E_NOTIMPL; }
    virtual HRESULT Reserved6() { return E_NOTIMPL; }
    virtual HRESULT Reserved7() { return E_NOTIMPL; }
    virtual HRESULT Reserved8() { return E_NOTIMPL; }
    virtual HRESULT put_BuildSummaryPath(BSTR bstr) = 0;
    virtual HRESULT Reserved10() { return E_NOTIMPL; }
    virtual HRESULT put_ModelPath(BSTR bstr) = 0;
    virtual HRESULT Reserved12() { return E_NOTIMPL; }
    virtual HRESULT put_ClearBuildSummary(VARIANT_BOOL f) = 0;
    virtual HRESULT Reserved14() { return E_NOTIMPL; }
    virtual HRESULT put_StopOnError(VARIANT_BOOL f) = 0;
    virtual HRESULT Reserved16() { return E_NOTIMPL; }
    virtual HRESULT put_ForceRebuild(VARIANT_BOOL f) = 0;
    virtual HRESULT Reserved18() { return E_NOTIMPL; }
    virtual HRESULT put_DeleteWorkspace(VARIANT_BOOL f) = 0;
    virtual HRESULT Reserved20() { return E_NOTIMPL; }
    virtual HRESULT put_Debug(VARIANT_BOOL f) = 0;

protected:
    ~IRyMSDevBuildRequest() = default;
};

class IRyBuildRequestMgr : public IDispatch {
public:
    virtual HRESULT Reserved1() { return E_NOTIMPL; }
    virtual HRESULT Reserved2() { return E_NOTIMPL; }
    virtual HRESULT Reserved3() { return E_NOTIMPL; }
    // 0 hidden, 1 maximized, 2 minimized, 3 restored.
    virtual HRESULT put_MSDevWindowState(LONG lState) = 0;
    virtual HRESULT CreateBuildRequest(IRyMSDevBuildRequest** ppRequest) = 0;
    // Flag 1 builds now and returns when done; 0 queues the request.
    virtual HRESULT SubmitBuild(IRyMSDevBuildRequest* pRequest, LONG lFlag) = 0;
    virtual HRESULT GetMessages(IRyBuildMessages** ppMessages) = 0;

protected:
    ~IRyBuildRequestMgr() = default;
};

// The class factory of a class id, as the system's class table gives it.
using RyClassObjectSource = std::function<HRESULT(REFCLSID clsid, REFIID riid, void** ppv)>;
// Our stand-in for CoGetClassObject: the build manager of our own, or what the source set
// for tests gives.
HRESULT RyGetClassObject(REFCLSID clsid, REFIID riid, void** ppv);
// An empty source restores the build manager of our own.
void SetClassObjectSource(RyClassObjectSource source);

class Ry32WinCMake;
// The make whose workspaces are being submitted: our build manager plans a request from its
// projects in memory, while the make lives. Null when the submission ends.
void SetSubmittingMake(Ry32WinCMake* pMake);

// Our build manager: waits for its queued requests; a running build is cancelled when asked.
void ShutDownOwnBuildManager(int fCancel);
// Whether our build manager is running or has queued requests.
int fOwnBuildManagerBusy();
