// RyWinApp and the application pointer.
#include "platform/ryguicore/rywinapp.h"

// Holds the application pointer, null at start, and base handlers that answer with constants, so a
// subclass overrides only what it needs.
JnApplication* pk_APP = nullptr;

RyWinApp::RyWinApp() = default;
RyWinApp::~RyWinApp() = default;

int RyWinApp::OnIdle(int) { return 0; }
int RyWinApp::PreTranslateMessage(MSG*) { return 0; }
int RyWinApp::IsIdleMessage(MSG*) { return 1; }
int RyWinApp::InitInstance() { return 1; }
int RyWinApp::ExitInstance() { return 0; }
