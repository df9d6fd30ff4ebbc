// Stub: the application classes a COM connector's application derives from, and the
// application object with the contexts, run mode, options and call manager its components use.
#ifndef RYCORE_H
#define RYCORE_H

#include <ryappcxt.h>

enum RyRunMode { NormalMode = 0, COMConnectorMode = 1 };

class RyRunOptions {
public:
    void Load();
};

class RyApp {
public:
    RyApp();
    virtual ~RyApp();
    virtual BOOL InitInstance();
    void SetRyRunMode(RyRunMode eMode);
    // A context of the command line for a component, which it then takes.
    void CreateContext(const char* pszCmdLine);
    RyAppContext* GetAppContext();
    void SetAppContext(RyAppContext* pContext);
    void DestroyContext();
    void SetEnvironmentKey(const CString& strKey);
    RyRunOptions* GetRyRunOptions();
    RyCallMgr* GetRyCallMgr();

    HINSTANCE m_hInstance = nullptr;
    char* m_lpCmdLine = nullptr;

private:
    RyAppContext* m_pContext = nullptr;
    RyRunMode m_eMode = NormalMode;
    RyRunOptions m_options;
    RyCallMgr* m_pCallMgr = nullptr;
};

class RyWinClientApp : public RyApp {
public:
    RyWinClientApp();
    ~RyWinClientApp() override;
    BOOL InitInstance() override;
};

// The application object: the one the connector defines.
RyApp* pRyGetApp();
#endif
