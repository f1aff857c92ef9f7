// mkdist: builds a distribution of the product (setup.exe, setup.dat and the
// texts beside them) from a product folder. Arguments are UTF-8 inside: as
// they come on Linux, converted from UTF-16 on Windows (wmain).
#include "Interruption.h"
#include "Mkdist.h"
#include "Utf8Path.h"
#ifdef _WIN32
#include "ProgramFolder.h"
#include "platform/LibrarySearch.h"
#endif

#include <string>
#include <vector>

namespace {

int Run(const std::vector<std::string>& args, mkdist::InterruptionWatch& watch,
        const std::string& defaultSetup, const std::string& defaultUninstaller) {
    int status = mkdist::kExitError;
    {
        const auto console = mkdist::MakeSystemConsole();
        mkdist::Settings settings;
        settings.defaultSetup = defaultSetup;
        settings.defaultUninstaller = defaultUninstaller;
        settings.interrupted = [&watch] { return watch.Signal() != 0; };
        status = mkdist::RunMkdist(args, *console, settings);
    }
    if (status == mkdist::kExitInterrupted) {
        watch.EndBySignal();
    }
    return status;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    // Before anything loads a DLL: none may come from the program's folder or
    // the current directory.
    platform::RestrictLibrarySearchToSystem();
    mkdist::InterruptionWatch watch;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        // The standard library's UTF-16 to UTF-8, by way of a path.
        args.push_back(mkdist::Utf8(std::filesystem::path(argv[i])));
    }
    // The shipped programs of the build tree mkdist.exe belongs to, found
    // from its own folder.
    const std::filesystem::path folder = mkdist::ProgramFolder();
    const auto shipped = [&](const char* fromHere) {
        return mkdist::Utf8((folder / mkdist::PathFromUtf8(fromHere)).lexically_normal());
    };
    return Run(args, watch, shipped(MKDIST_DEFAULT_SETUP), shipped(MKDIST_DEFAULT_UNINSTALLER));
}
#else
int main(int argc, char** argv) {
    // First, before any thread: Ctrl-C stops the build at its next step.
    mkdist::InterruptionWatch watch;
    return Run(std::vector<std::string>(argv + 1, argv + argc), watch, MKDIST_DEFAULT_SETUP,
               MKDIST_DEFAULT_UNINSTALLER);
}
#endif
