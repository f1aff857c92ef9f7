#pragma once
// Raw deflate of a buffer at hand, and the CRC-32 of the zip format. The Linux
// build uses libdeflate (faster, and smaller output: README.md has the
// figures); the Windows build uses zlib, as Debian has no Windows build of
// libdeflate. Each thread owns a deflater: it keeps its tables between calls.
#include <cstdint>
#include <memory>
#include <span>

namespace mkdist {

class BufferDeflater {
public:
    // Raises std::bad_alloc when the compressor cannot be made.
    explicit BufferDeflater(int level);
    ~BufferDeflater();
    BufferDeflater(const BufferDeflater&) = delete;
    BufferDeflater& operator=(const BufferDeflater&) = delete;

    // Deflates input into output (raw deflate, no header): the bytes
    // written, or 0 when the result does not fit into output.
    std::size_t Deflate(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The CRC-32 of data, continued from crc (0 to start).
std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> data);

} // namespace mkdist
