#pragma once
// The output buffer of the decoders: produced bytes, the history that matches
// copy from, and the hand-over of finished runs to the sink.
#include "unzip/decoders/OutputSink.h"

#include <cstddef>
#include <cstdint>

namespace unzip::decoders {

// Layout of data:
//
//   [0, kHistory)          the last 32768 bytes already handed over (matches
//                          reach back at most 32768 bytes in every method)
//   [flushed, pos)         produced, not yet handed to the sink
//   [pos, kCapacity)       free
//
// Decoders write at pos and, whenever pos has reached kFlushAt, call Slide:
// the pending bytes go to the sink in one call and the last kHistory bytes
// move to the front. Because a decoder checks pos < kFlushAt before each
// symbol, a whole symbol (at most kMaxSymbol bytes) plus the overrun of
// CopyMatch (at most kCopyOverrun bytes) always fits: no check per byte.
//
// The history is the 32 KB every method needs, but output is handed on in
// runs of up to kChunk bytes, not each time 32 KB are produced: fewer calls
// and copies. The bytes written are the same; only a member whose data turns
// out malformed part-way shows a difference, in the progress events before
// the bad block (the member is rejected either way).
class OutputWindow {
public:
    static constexpr std::size_t kHistory = 32768;
    static constexpr std::size_t kChunk = 128 * 1024;
    static constexpr std::size_t kFlushAt = kHistory + kChunk;
    // Longest output of one symbol: Reduce's match of 3 + 127 + 255 = 385
    // bytes (Deflate's is 258, Implode's 3 + 63 + 255 = 321).
    static constexpr std::size_t kMaxSymbol = 385;
    static constexpr std::size_t kCopyOverrun = 32;
    static constexpr std::size_t kCapacity = kFlushAt + kMaxSymbol + kCopyOverrun;

    // Starts a member with no history: a match may only reach back to bytes
    // the member has produced (Deflate).
    void StartEmpty() {
        pos = 0;
        flushed = 0;
    }
    // Starts a member whose matches may reach before its first byte, where
    // they find zeros (Implode, Reduce).
    void StartZeroHistory();

    // Hands [flushed, pos) to the sink and keeps the last kHistory bytes at
    // the front; afterwards pos <= kHistory.
    void Slide(OutputSink& sink);
    // Hands [flushed, pos) to the sink (the end of a member).
    void Finish(OutputSink& sink);

    std::uint8_t data[kCapacity];
    std::size_t pos = 0;
    std::size_t flushed = 0;
};

} // namespace unzip::decoders
