// Whole-buffer deflate and CRC-32 by zlib (the Windows build): one stream,
// reset for every buffer, finished in one call into the room given.
#include "BufferDeflate.h"

#include <new>
#include <zlib.h>

namespace mkdist {

struct BufferDeflater::State {
    z_stream stream{};
};

BufferDeflater::BufferDeflater(int level) : state_(std::make_unique<State>()) {
    // Raw deflate: window bits negative, no zlib header or trailer.
    if (deflateInit2(&state_->stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
}

BufferDeflater::~BufferDeflater() {
    deflateEnd(&state_->stream);
}

std::size_t BufferDeflater::Deflate(std::span<const std::uint8_t> input,
                                    std::span<std::uint8_t> output) {
    z_stream& stream = state_->stream;
    if (deflateReset(&stream) != Z_OK) {
        return 0;
    }
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    // Z_STREAM_END only when everything, the end of the data included, fit.
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        return 0;
    }
    return output.size() - stream.avail_out;
}

std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> data) {
    // zlib counts lengths in uInt; a span of more is taken in pieces.
    constexpr std::size_t kPiece = 1u << 30;
    while (!data.empty()) {
        const std::size_t n = data.size() < kPiece ? data.size() : kPiece;
        crc = static_cast<std::uint32_t>(crc32(crc, data.data(), static_cast<uInt>(n)));
        data = data.subspan(n);
    }
    return crc;
}

} // namespace mkdist
