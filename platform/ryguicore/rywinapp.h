// The application base of the window library and the global application pointer.
// This part needs no display: the libraries below the windows read the application
// through it, and the Qt application object is made only by what shows windows.
#pragma once

#include "platform/ryguicore/ryevent.h"

class JnApplication;

class RyWinApp {
public:
    RyWinApp();
    RyWinApp(const RyWinApp&) = delete;
    RyWinApp& operator=(const RyWinApp&) = delete;
    virtual ~RyWinApp();

    // Start-up and shutdown of the program; the bases do nothing.
    virtual int InitInstance();
    virtual int ExitInstance();
    // Idle work between messages; answers non-zero while more idle work is wanted.
    virtual int OnIdle(int iCount);
    // Sees key messages before any window; non-zero takes the message. The base takes none.
    virtual int PreTranslateMessage(MSG* pMsg);
    // Whether a message starts a new round of idle work; the base says yes for all.
    virtual int IsIdleMessage(MSG* pMsg);
    // This port runs on one kind of system; both old questions answer as for NT.
    static int isWin95() { return 0; }
    static int isWinNT() { return 1; }
};

// The program's application object; null until it is constructed.
extern JnApplication* pk_APP;
