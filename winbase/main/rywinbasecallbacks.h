// The window base level of the library callback chain: it reports messages through the
// error store for every library, carries out what the window base can (fonts, palettes,
// progress text, the yes/no question, cancel requests, the local model through the main
// frame), and appends two operations that only the application and the action diagram
// library can carry out. The panel library's level derives from it. Also the class names
// of the widget library's windows.
#pragma once

#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/rytypes.h"

class RyWinBaseDllCallbacks : public RyRepositoryDllCallbacks {
public:
    RyWinBaseDllCallbacks();
    RyWinBaseDllCallbacks(const RyWinBaseDllCallbacks& other);
    RyWinBaseDllCallbacks& operator=(const RyWinBaseDllCallbacks& other);
    ~RyWinBaseDllCallbacks() override;

    // As the free functions of the same names.
    int RaiseError(int iMsgId, int iDisplayMode, ...) override;
    int RaiseErrorEx(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, int iDisplayMode, ...) override;
    int ErrorLog(int iMsgId, ...) override;
    int fJnErrorLog(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, ...) override;
    // The error store's last error id; 0 without a store.
    int GetLastErrorId() override;
    int RaiseErrorCaption(const char* pszCaption, int iMsgId, int iDisplayMode, ...) override;

    Font* GetAppFont() override;
    // Clears the frame's active dialog record when it is this dialog.
    void DeactivateDialog(Window* pDialog) override;
    // The counted pair of the palette manager.
    void JNEnablePalettes() override;
    void JNDisablePalettes() override;
    // The frame's progress text; the text is an argument, never the format.
    void ShowProgressf(char* pszText) override;
    void SetMDIChildStatusText(char* pszText) override;
    // Whether a group-model administration window is open.
    int fIsGrpMdlEditorActive() override;
    // The main frame's local-model operations.
    int fCloseLocalMDL(int iArg) override;
    void OpenLocalMDL(const char* pszPath) override;
    int SaveLocalMDL(int iArg1, int iArg2) override;
    // The yes/no question with Cancel, over the parent or the frame; 1 only for Yes.
    int AskYesNo(int fStop, char* pszCaption, char* pszText, char* pszText2, Window* pParent) override;
    // The controller's answer; 0 for none.
    int IsCancelRequested(RyCancelDialogCtrl* pCtrl) override;
    // Opens a build output window running the program; 0 when the program did not start.
    int RyShellBuild(const char* pszProgram, const char* pszArguments, const char* pszDirectory, const char* pszLogFile,
                     bool fWait) override;

    // The error and warning counts of the store, for the generation status.
    virtual void SetGenStatusErrorCounts(int iErrors, int iWarnings) = 0;
    // Opens the action diagram of a function at a block; non-zero when it did.
    virtual int PositionAD(JnADFunction* pFunction, JnObj* pObj, LONG surBlock) = 0;
};

// The callback object of the running application at this level, or null when it is none.
RyWinBaseDllCallbacks* pkWinBaseCallbacks();

// The kinds of window of the widget library.
enum WidClassType : int {
    WID_GRID,
    WID_BUTTON,
    WID_STATIC,
    WID_COMBO,
    WID_EDIT,
    WID_EDIT_SS,
    WID_LIST,
    WID_SPIN,
    WID_DROP,
    WID_TABS,
    WID_TOOL,
};

// The class name of a kind ("V60032Grid" ...); "" for any other value.
const char* GetWidgetsClassName(WidClassType eKind);
// Sets the widget library's class prefix. Qt registers no window classes, so the prefix
// is all there is to keep; the widgets carry the class names as their Qt class names.
void RyInitializeWidgets();
