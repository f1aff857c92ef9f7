#pragma once
// The folder the running program lies in (Windows: mkdist.exe finds the
// shipped programs of its build tree from there).
#include <filesystem>

namespace mkdist {

std::filesystem::path ProgramFolder();

} // namespace mkdist
