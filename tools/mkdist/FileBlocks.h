#pragma once
// A member's file read block by block, so that a file of any size costs one
// block of memory. The file must be the size the scan found: a file that grew
// or shrank in the meantime is an error, and the build is to be run again.
#include "ProductTree.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

namespace mkdist {

class FileBlocks {
public:
    static constexpr std::size_t kBlockSize = 1u << 20;

    // Raises MkdistError when the file cannot be opened.
    explicit FileBlocks(const Member& member);

    // The next block; empty after the last. Raises MkdistError on a read
    // error or when the file is not the size the scan found.
    std::span<const std::uint8_t> Next();

    // Bytes handed out so far.
    std::uint64_t Done() const { return done_; }

private:
    const Member& member_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t done_ = 0;
};

} // namespace mkdist
