#pragma once
// setup.dat from the scanned tree: the members packed on every core and
// written in the tree's order. Files up to kWholeFileLimit are packed whole in
// memory; larger ones in a stream, straight into the archive when their turn
// comes (StreamedMember.h), so that memory stays bounded whatever the files'
// sizes.
#include "MkdistError.h"
#include "ProductTree.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace mkdist {

// Files started but not yet written may hold up to this many bytes of input
// at once (and about as much packed).
inline constexpr std::uint64_t kPackingMemoryBudget = 256u << 20;

// Writes the archive and returns its size. threads 0 means one per core.
// progress gets 0..100 by the bytes written.
std::uint64_t BuildArchive(const ProductTree& tree, const std::filesystem::path& archive,
                           std::string_view password, unsigned threads,
                           const std::function<void(int)>& progress,
                           const InterruptedFn& interrupted = {});

} // namespace mkdist
