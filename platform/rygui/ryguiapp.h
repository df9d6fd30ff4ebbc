// The Qt application of the window layer. Only what shows windows makes one: the
// program at start-up with its command line, test programs and tools on their first
// window. The Qt modal service is installed by the program's start-up.
#pragma once

// Creates the application object when there is none.
void RyEnsureGuiApplication();
// Installs the modal service that shows real dialogs and message boxes.
void RyInstallQtModalService();
