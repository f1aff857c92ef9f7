#pragma once
// The bit reader shared by the decoders: compressed bytes taken block by block
// from a CompressedSource, handed out least significant bit first.
#include "unzip/decoders/CompressedSource.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace unzip::decoders {

class BitInput {
public:
    // The bit buffer is one machine word: 64 bits on 64-bit targets, 32 on the
    // 32-bit Windows build, where a 64-bit shift costs several instructions.
    using Word = std::conditional_t<(sizeof(void*) >= 8), std::uint64_t, std::uint32_t>;
    static constexpr unsigned kWordBits = sizeof(Word) * 8;
    // Bits either refill guarantees. Both leave fewer than kWordBits bits, so
    // the next shift by cur_.count stays defined.
    static constexpr unsigned kRefillBits = kWordBits - 8;

    explicit BitInput(CompressedSource& source) : source_(source) {}
    BitInput(const BitInput&) = delete;
    BitInput& operator=(const BitInput&) = delete;

    // --- Fast path -------------------------------------------------------
    // Bytes left in the current block. A caller runs its fast path only while
    // this is at least sizeof(Word) plus what one step of it consumes, so
    // RefillFast never reads past the block.
    std::size_t BytesInBlock() const { return static_cast<std::size_t>(cur_.end - cur_.next); }

    // Tops the buffer up to at least kRefillBits bits with one unaligned word
    // load. Precondition: BytesInBlock() >= sizeof(Word).
    void RefillFast() { cur_.Refill(); }

    // The buffer's state and its word-wise operations. A decoder's fast loop
    // works on a copy of it in local variables: its output goes through byte
    // pointers, which may alias anything, so a loop working on the member
    // itself would store it back to memory after every output byte.
    // StartFast takes the copy, EndFast gives it back; the BitInput is not
    // used in between.
    struct FastCursor {
        Word bits;
        unsigned count;
        const std::uint8_t* next;
        const std::uint8_t* end;

        // RefillFast on the copy. Precondition: at least sizeof(Word) bytes
        // are left before end.
        void Refill() {
            bits |= LoadWord(next) << count;
            next += (kWordBits - 1 - count) >> 3;
            count |= kWordBits - 8;
        }
        Word Peek() const { return bits; }
        void Drop(unsigned n) {
            bits >>= n;
            count -= n;
        }
        std::uint32_t Take(unsigned n) {
            const auto value = static_cast<std::uint32_t>(bits & LowMask(n));
            Drop(n);
            return value;
        }
    };
    FastCursor StartFast() const { return cur_; }
    void EndFast(const FastCursor& cursor) { cur_ = cursor; }

    // --- Careful path ----------------------------------------------------
    // Tops the buffer up to at least kRefillBits bits a byte at a time,
    // moving to the next block when this one is used up. Past the end of the
    // member's data it appends zero filler bytes: decoders look ahead by up
    // to a table's width, which a valid stream never consumes; Overrun() tells
    // when filler has been consumed.
    void Refill() {
        while (cur_.count < kRefillBits) {
            if (cur_.next == cur_.end && !NextBlock()) {
                cur_.count += 8;
                filler_ += 8;
                continue;
            }
            cur_.bits |= static_cast<Word>(*cur_.next++) << cur_.count;
            cur_.count += 8;
        }
    }

    // Makes sure that n <= kRefillBits bits are buffered, by the fast refill
    // when the block allows it and the careful one otherwise.
    void Ensure(unsigned n) {
        if (cur_.count < n) {
            if (BytesInBlock() >= sizeof(Word)) {
                RefillFast();
            } else {
                Refill();
            }
        }
    }

    // --- Reading ---------------------------------------------------------
    // The buffered bits, lowest first; only the low Count() bits are defined.
    Word Peek() const { return cur_.bits; }
    unsigned Count() const { return cur_.count; }
    // Drops n <= Count() bits.
    void Drop(unsigned n) { cur_.Drop(n); }
    // Takes n <= 24 bits; Count() must be at least n.
    std::uint32_t Take(unsigned n) { return cur_.Take(n); }
    // Takes n <= 24 bits, refilling first when needed.
    std::uint32_t Read(unsigned n) {
        Ensure(n);
        return Take(n);
    }

    // True once a bit past the end of the member's data has been consumed. It
    // stays true: filler is appended only behind all real bits.
    bool Overrun() const { return cur_.count < filler_; }
    // Buffered bits that are real data (not filler).
    unsigned RealBits() const { return cur_.count >= filler_ ? cur_.count - filler_ : 0; }

    // --- Byte-aligned data (stored blocks) -------------------------------
    // Drops the bits up to the next byte boundary.
    void AlignToByte() { Drop(cur_.count & 7); }
    // Copies n bytes that start at a byte boundary: first the whole bytes
    // still buffered, then straight from the blocks. Returns false when the
    // member's data ends first.
    bool CopyBytes(std::uint8_t* out, std::size_t n);

    static constexpr Word LowMask(unsigned n) {
        return n >= kWordBits ? ~Word{0} : (Word{1} << n) - 1;
    }

private:
    // Moves to the next non-empty block; false at the end of the data.
    bool NextBlock();

    static Word LoadWord(const std::uint8_t* p) {
        Word w;
        std::memcpy(&w, p, sizeof w);
        if constexpr (std::endian::native == std::endian::big) {
            Word r = 0;
            for (unsigned i = 0; i < sizeof w; ++i) {
                r |= static_cast<Word>(p[i]) << (8 * i);
            }
            w = r;
        }
        return w;
    }

    CompressedSource& source_;
    bool ended_ = false;

    // Bit buffer invariants:
    //  - the low cur_.count bits of cur_.bits are the next cur_.count bits of the stream
    //    (the oldest in bit 0), cur_.count < kWordBits;
    //  - the bits of cur_.bits above cur_.count are either zero or the stream's bits
    //    that follow (RefillFast leaves part of the byte at cur_.next there), so
    //    or-ing the byte at cur_.next in at position cur_.count keeps them right;
    //  - filler_ counts the zero filler bits appended after the end of the
    //    data; they are the top filler_ bits of the buffer while
    //    cur_.count >= filler_, and cur_.count < filler_ once any was consumed.
    FastCursor cur_{0, 0, nullptr, nullptr};
    unsigned filler_ = 0;
};

} // namespace unzip::decoders
