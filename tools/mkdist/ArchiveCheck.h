#pragma once
// The archive read back before the build counts as done: with the installer's
// own extraction component and password, every member decoded without
// anything being written, and each one found under the name, size and time
// it was given, with its CRC-32 matching.
#include "MkdistError.h"
#include "ProductTree.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace mkdist {

// Raises MkdistError naming the first member that does not read back, or the
// archive when it cannot be read at all; BuildInterrupted when interrupted
// says so. progress gets 0..100.
void VerifyArchive(const std::filesystem::path& archive, const std::vector<Member>& members,
                   std::string_view password, const std::function<void(int)>& progress,
                   const InterruptedFn& interrupted = {});

} // namespace mkdist
