#include "unzip/decoders/BitInput.h"

#include <algorithm>

namespace unzip::decoders {

bool BitInput::NextBlock() {
    while (!ended_) {
        const std::span<const std::uint8_t> block = source_.NextBlock();
        if (block.empty()) {
            ended_ = true;
            break;
        }
        cur_.next = block.data();
        cur_.end = block.data() + block.size();
        return true;
    }
    return false;
}

bool BitInput::CopyBytes(std::uint8_t* out, std::size_t n) {
    // Whole bytes still in the bit buffer come first (AlignToByte has been
    // called, so cur_.count is a multiple of 8).
    while (n > 0 && cur_.count >= 8) {
        if (cur_.count - 8 < filler_) {
            return false; // the next buffered byte is filler
        }
        *out++ = static_cast<std::uint8_t>(Take(8));
        --n;
    }
    if (cur_.count == 0) {
        // Bytes are now taken from the blocks directly; the look-ahead bits
        // left above cur_.count belong to bytes copied here, so they must go.
        cur_.bits = 0;
    }
    while (n > 0) {
        if (cur_.next == cur_.end && !NextBlock()) {
            return false;
        }
        const std::size_t take = std::min(n, BytesInBlock());
        std::memcpy(out, cur_.next, take);
        cur_.next += take;
        out += take;
        n -= take;
    }
    return true;
}

} // namespace unzip::decoders
