// Whole-buffer deflate and CRC-32 by libdeflate (the Linux build).
#include "BufferDeflate.h"

#include <libdeflate.h>
#include <new>

namespace mkdist {

struct BufferDeflater::State {
    struct Free {
        void operator()(libdeflate_compressor* owned) const {
            libdeflate_free_compressor(owned);
        }
    };
    std::unique_ptr<libdeflate_compressor, Free> compressor;
};

BufferDeflater::BufferDeflater(int level) : state_(std::make_unique<State>()) {
    state_->compressor.reset(libdeflate_alloc_compressor(level));
    if (!state_->compressor) {
        throw std::bad_alloc();
    }
}

BufferDeflater::~BufferDeflater() = default;

std::size_t BufferDeflater::Deflate(std::span<const std::uint8_t> input,
                                    std::span<std::uint8_t> output) {
    // libdeflate gives up (returns 0) when the result does not fit.
    return libdeflate_deflate_compress(state_->compressor.get(), input.data(), input.size(),
                                       output.data(), output.size());
}

std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> data) {
    return static_cast<std::uint32_t>(libdeflate_crc32(crc, data.data(), data.size()));
}

} // namespace mkdist
