#include "FileBlocks.h"

#include "MkdistError.h"
#include "SystemFiles.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace mkdist {

namespace {

[[noreturn]] void CannotRead(const Member& member) {
    throw MkdistError("cannot read " + member.shownName + ": " +
                      std::error_code(errno, std::generic_category()).message());
}

} // namespace

FileBlocks::FileBlocks(const Member& member)
    : member_(member), file_(OpenFile(member.source, "rb")) {
    if (!file_) {
        CannotRead(member_);
    }
}

std::span<const std::uint8_t> FileBlocks::Next() {
    const std::uint64_t left = member_.size - done_;
    if (buffer_.empty() && left > 0) {
        buffer_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(left, kBlockSize)));
    }
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer_.size()));
    const std::size_t got = n == 0 ? 0 : std::fread(buffer_.data(), 1, n, file_.get());
    if (std::ferror(file_.get())) {
        CannotRead(member_);
    }
    if (got != n || (n == 0 && std::fgetc(file_.get()) != EOF)) {
        throw MkdistError(member_.shownName + " changed while mkdist read it; build again");
    }
    done_ += n;
    return {buffer_.data(), n};
}

} // namespace mkdist
