// The application object as every library sees it through pk_APP: the long-lived
// services and the shared state of the running workbench. The program completes it
// with start-up, shutdown and idle processing; the libraries read these members only.
#pragma once

#include "platform/ryguicore/rywinapp.h"
#include "platform/ryutil/rytypes.h"

class ResourceFile;
class JnWinMDIBase;
class JnLocalMdl;
class JnMetaData;
class Window;
class RyErrStore;
class RyLocale;
class RyQueryStoreMgr;
class JnGrpMdl;
class RyComponentManager;
class RyRepositoryDllCallbacks;
class JnHelpViewer;
class RyClock;

class JnApplication : public RyWinApp {
public:
    static constexpr int kWorkBufLen = 64000;
    static constexpr int kPathBufLen = 2048;

    // Stores itself in pk_APP; every pointer null, no current user, no configuration alias.
    JnApplication();
    ~JnApplication() override;

    // The scratch buffers; start-up allocates them, shutdown frees them.
    void AllocWorkBuffers();
    void FreeWorkBuffers();

    void* hInstanceMutex = nullptr;
    ResourceFile* pkResFile = nullptr;
    JnWinMDIBase* pkMainFrame = nullptr;
    JnLocalMdl* pkLocalMdl = nullptr;
    int32_t iModelChangeCount = 0; // raised by each new local model and each configuration change
    JnMetaData* pkMetaData = nullptr;
    Window* pkGrpMdlWin = nullptr;
    LONG lCurrentUser = -1;
    RyErrStore* pkErrStore = nullptr;
    char* pWorkBuf = nullptr; // also the shared text buffer of verb-name formatting
    RyLocale* pkLocale = nullptr;
    char* pszPathBuf = nullptr;
    LONG lRecordsWritten = 0;
    LONG lConfigAlias = 0;
    LONG lConfigMask = -1;
    RyQueryStoreMgr* pkQryStoreMgr = nullptr;
    JnGrpMdl* pkGrpMdl = nullptr;
    RyComponentManager* pkCompMgr = nullptr;
    int fComInitialised = 0;
    // The callback object; each library level casts it to its own level.
    RyRepositoryDllCallbacks* pkCallbacks = nullptr;
    // The help viewer the program gives the libraries; null shows no help.
    JnHelpViewer* pkHelpViewer = nullptr;
    // The clock of the user interface's waits and delays; null reads the system's.
    RyClock* pkClock = nullptr;
};

// What the libraries above the repository read of the running application: each is null
// while no application runs.
inline JnLocalMdl* JnAppLocalMdl() { return pk_APP ? pk_APP->pkLocalMdl : nullptr; }
inline JnMetaData* JnAppMetaData() { return pk_APP ? pk_APP->pkMetaData : nullptr; }
inline JnWinMDIBase* JnAppMainFrame() { return pk_APP ? pk_APP->pkMainFrame : nullptr; }
