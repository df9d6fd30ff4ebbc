// The workbench's entry: start-up, the message loop while the frame is open, shutdown.
#include "program/main/jnprogramapp.h"

#include "platform/rygui/ryguiapp.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    RyEnsureGuiApplication();
    RyInstallQtModalService();
    RyInstallQtServices();
    JnProgramApp app(std::vector<std::string>(argv + 1, argv + argc));
    int iResult = app.InitInstance() ? RyRunMessageLoop(&app) : app.iExitCode;
    app.ExitInstance();
    return iResult;
}
