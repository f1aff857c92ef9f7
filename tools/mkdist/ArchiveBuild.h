#pragma once
// setup.dat from the scanned tree: the members packed on every core and
// written in the tree's order.
#include "ProductTree.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace mkdist {

// Files started but not yet written may hold up to this many bytes of input
// at once (and about as much packed); a larger file is packed alone.
inline constexpr std::uint64_t kPackingMemoryBudget = 512u << 20;

// Writes the archive and returns its size. threads 0 means one per core.
// progress gets 0..100 by the bytes written.
std::uint64_t BuildArchive(const ProductTree& tree, const std::filesystem::path& archive,
                           std::string_view password, unsigned threads,
                           const std::function<void(int)>& progress);

} // namespace mkdist
