// mkdist: builds a distribution of the product (setup.exe, setup.dat and the
// texts beside them) from a product folder.
#include "Mkdist.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto console = mkdist::MakeSystemConsole();
    mkdist::Settings settings;
    settings.defaultSetup = MKDIST_DEFAULT_SETUP;
    return mkdist::RunMkdist(args, *console, settings);
}
