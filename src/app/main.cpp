// Program start-up: the application, its main window (whose creation builds
// the setup profile and the other windows) and the message loop, which runs
// until the application is told to terminate.
#include "forms/Application.h"
#include "platform/LibrarySearch.h"
#include "platform/SystemPaths.h"
#include "setup/MainWindow.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Before anything loads a DLL: none may come from the distribution's
    // folder or the current directory.
    platform::RestrictLibrarySearchToSystem();
    forms::Application application;
    application.CreateForm<setup::TInstF1>(platform::ExecutablePath());
    application.Run();
    return 0;
}
