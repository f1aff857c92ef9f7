#pragma once
// Copying an LZ77 match inside the output window.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace unzip::decoders {

// Copies len >= 1 bytes from dst - dist to dst, byte by byte in effect (an
// overlapping match repeats its pattern). For speed it moves whole 16- or
// 8-byte blocks and may write up to 31 bytes past dst + len: the window keeps
// OutputWindow::kCopyOverrun bytes of room behind every symbol, and those
// bytes are overwritten before they are handed over.
//
// Static: each decoder gets its own copy, compiled as that decoder is. The
// shipped build compiles Inflate for speed and the old methods for size; an
// inline function with external linkage would be one function for the whole
// program, and the linker keeps the first copy it meets, the size-optimised
// one (16-byte blocks moved by `rep movs`, called from Inflate's loop).
static inline void CopyMatch(std::uint8_t* dst, std::size_t dist, std::size_t len) {
    const std::uint8_t* src = dst - dist;
    std::uint8_t* const end = dst + len;
    if (dist >= 16) {
        // Each 16-byte block is read before it is written over: the source
        // lies at least 16 bytes behind, so blocks never overlap. The first
        // 32 bytes go without a test: most matches are no longer, and a
        // loop whose count varies from match to match mispredicts.
        std::memcpy(dst, src, 16);
        std::memcpy(dst + 16, src + 16, 16);
        dst += 32;
        src += 32;
        while (dst < end) {
            std::memcpy(dst, src, 16);
            dst += 16;
            src += 16;
        }
    } else if (dist >= 8) {
        std::memcpy(dst, src, 8);
        std::memcpy(dst + 8, src + 8, 8);
        std::memcpy(dst + 16, src + 16, 8);
        std::memcpy(dst + 24, src + 24, 8);
        dst += 32;
        src += 32;
        while (dst < end) {
            std::memcpy(dst, src, 8);
            dst += 8;
            src += 8;
        }
    } else if (dist == 1) {
        // A run of one byte: broadcast it to whole words.
        const std::uint64_t pattern = src[0] * UINT64_C(0x0101010101010101);
        do {
            std::memcpy(dst, &pattern, 8);
            dst += 8;
        } while (dst < end);
    } else {
        do {
            *dst++ = *src++;
        } while (dst < end);
    }
}

} // namespace unzip::decoders
