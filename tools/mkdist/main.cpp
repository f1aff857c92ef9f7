// mkdist: builds a distribution of the product (setup.exe, setup.dat and the
// texts beside them) from a product folder.
#include "Interruption.h"
#include "Mkdist.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    // First, before any thread: Ctrl-C stops the build at its next step.
    mkdist::InterruptionWatch watch;
    const std::vector<std::string> args(argv + 1, argv + argc);
    int status = mkdist::kExitError;
    {
        const auto console = mkdist::MakeSystemConsole();
        mkdist::Settings settings;
        settings.defaultSetup = MKDIST_DEFAULT_SETUP;
        settings.defaultUninstaller = MKDIST_DEFAULT_UNINSTALLER;
        settings.interrupted = [&watch] { return watch.Signal() != 0; };
        status = mkdist::RunMkdist(args, *console, settings);
    }
    if (status == mkdist::kExitInterrupted) {
        watch.EndBySignal();
    }
    return status;
}
