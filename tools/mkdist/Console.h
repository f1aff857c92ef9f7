#pragma once
// The terminal mkdist talks to. Texts are UTF-8, as file names and arguments
// are on Linux. Tests supply their own console that records the output.
#include "ConsoleOutput.h"

#include <memory>

namespace mkdist {

using Console = tools::ConsoleOutput;

// The process's own standard streams.
std::unique_ptr<Console> MakeSystemConsole();

} // namespace mkdist
