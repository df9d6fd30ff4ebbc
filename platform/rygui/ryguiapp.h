// The Qt application of the window layer. Only what shows windows makes one: the
// program at start-up with its command line, test programs and tools on their first
// window. The Qt modal service and the services below are installed by the program's
// start-up.
#pragma once

// Creates the application object when there is none.
void RyEnsureGuiApplication();
// Installs the modal service that shows real dialogs and message boxes.
void RyInstallQtModalService();
// Installs the picture converter (RySetPictureService) and the message pump (RySetMsgPump)
// that the libraries below the windows call; they have neither until the program installs
// them at start-up (ryimpctl.cpp).
void RyInstallQtServices();
// Whether a window of the program is the active one on the desktop.
int RyHasActiveWindow();

class RyWinApp;
// The message loop of the program: runs until the application quits and answers its exit
// code. Whenever no message waits, the application's OnIdle runs with a count that grows
// while it asks for more idle work; the count starts again at 0 after an idle message.
// Key messages pass the application's PreTranslateMessage first.
int RyRunMessageLoop(RyWinApp* pApp);
// The application whose message loop runs, null outside one.
RyWinApp* RyRunningApp();

class QMessageBox;
// A message box's text, caption, icon and buttons as the flags give them.
void RyFillMessageBox(QMessageBox& box, const char* pszText, const char* pszCaption, unsigned uFlags);
