#include "unzip/decoders/Inflate.h"

#include "unzip/decoders/BitInput.h"
#include "unzip/decoders/CpuFeatures.h"
#include "unzip/decoders/InflateTables.h"
#include "unzip/decoders/MatchCopy.h"
#include "unzip/decoders/OutputWindow.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#define MIRVALE_BMI2_LOOP 1
#endif

namespace unzip::decoders {

namespace {

using namespace prefix_code;
using namespace deflate;
using Word = BitInput::Word;

// Longest literal/length code with its extra bits, and the same for
// distances.
constexpr unsigned kMaxLengthBits = kMaxCodeLength + 5;
constexpr unsigned kMaxDistanceBits = kMaxCodeLength + 13;

// One step of the fast loop refills with word loads at most twice on 64-bit
// targets (at the top, and before the distance) and at most four times on
// 32-bit ones (also before the distance's extra bits and before looking up
// the next symbol); each load reads sizeof(Word) bytes and moves on by at
// most sizeof(Word) - 1. While this many bytes are left in the block, no load
// of the step can reach past it.
constexpr std::size_t kFastInputMargin = 4 * sizeof(Word);

// A 64-bit buffer holds at least 56 bits after a refill: enough for two
// first-level literals and then a length code with its extra bits, or for
// three literals and the look-up of the next symbol. So a fast step there
// decodes up to three literals, or two and a match; a 32-bit step decodes
// one literal, or a match.
constexpr bool kThreeLiteralSteps = BitInput::kRefillBits >= 2 * kLitLenRootBits + kMaxLengthBits &&
                                    BitInput::kRefillBits >= 4 * kLitLenRootBits;
constexpr std::size_t kLiteralsPerStep = kThreeLiteralSteps ? 3 : 1;

// The window is slid as soon as pos reaches kFlushAt, before the next
// symbol, so that what the sink has been handed when a later symbol turns out
// malformed depends only on the stream, not on where the input's blocks end
// (which decides between fast steps and careful ones). A fast step writes its
// symbols without checking pos between them; it starts only below this
// bound, which keeps every symbol of the step starting below kFlushAt. The
// last few symbols before it go through the careful path.
constexpr std::size_t kFastOutputEnd = OutputWindow::kFlushAt - (kLiteralsPerStep - 1);

// One fast step writes at most two literals and a 258-byte match.
static_assert(2 + 258 <= OutputWindow::kMaxSymbol);

constexpr Word kLitLenRootMask = (Word{1} << kLitLenRootBits) - 1;
constexpr Word kDistRootMask = (Word{1} << kDistRootBits) - 1;

// The extra bits of a length or distance entry, from the buffer as it was
// before the entry's bits were dropped: they follow the code.
inline std::size_t ExtraValue(Word bits, std::uint32_t entry) {
    const unsigned extra = ExtraBits(entry);
    return static_cast<std::size_t>((bits >> (CodeLength(entry) - extra)) &
                                    ((Word{1} << extra) - 1));
}

constexpr std::array<std::uint8_t, kPrecodeSymbols> kPrecodeOrder = {
    16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

class Inflater {
public:
    Inflater(CompressedSource& source, OutputSink& sink, OutputWindow& window,
             InflateTables& tables, bool bmi2)
        : in_(source), sink_(sink), window_(window), tables_(tables), bmi2_(bmi2) {}

    DecodeResult Run() {
        window_.StartEmpty();
        for (;;) {
            in_.Ensure(3);
            const bool final = in_.Take(1) != 0;
            const std::uint32_t type = in_.Take(2);
            if (in_.Overrun()) {
                return DecodeResult::Malformed;
            }
            bool ok = false;
            switch (type) {
            case 0:
                ok = StoredBlock();
                break;
            case 1:
                if (!tables_.fixedBuilt) {
                    BuildFixedTables(tables_.fixed);
                    tables_.fixedBuilt = true;
                }
                ok = HuffmanBlock(tables_.fixed);
                break;
            case 2:
                ok = ReadDynamicTables() && HuffmanBlock(tables_.dynamic);
                break;
            default:
                break; // type 3 is reserved
            }
            if (!ok) {
                return DecodeResult::Malformed;
            }
            if (final) {
                window_.Finish(sink_);
                return DecodeResult::Completed;
            }
        }
    }

private:
    bool StoredBlock() {
        in_.AlignToByte();
        const std::uint32_t length = in_.Read(16);
        const std::uint32_t complement = in_.Read(16);
        if (in_.Overrun() || (length ^ 0xFFFF) != complement) {
            return false;
        }
        std::size_t left = length;
        while (left > 0) {
            if (window_.pos >= OutputWindow::kFlushAt) {
                window_.Slide(sink_);
            }
            const std::size_t room = OutputWindow::kFlushAt - window_.pos;
            const std::size_t n = left < room ? left : room;
            if (!in_.CopyBytes(window_.data + window_.pos, n)) {
                return false;
            }
            window_.pos += n;
            left -= n;
        }
        return true;
    }

    bool ReadDynamicTables() {
        in_.Ensure(14);
        const unsigned litLenCount = in_.Take(5) + 257;
        const unsigned distCount = in_.Take(5) + 1;
        const unsigned precodeCount = in_.Take(4) + 4;
        if (litLenCount > kMaxLitLenCodes || distCount > kMaxDistCodes) {
            return false;
        }
        std::array<std::uint8_t, kPrecodeSymbols> precodeLengths{};
        for (unsigned i = 0; i < precodeCount; ++i) {
            precodeLengths[kPrecodeOrder[i]] = static_cast<std::uint8_t>(in_.Read(3));
        }
        if (in_.Overrun() ||
            !BuildDeflateTable(CodeSetKind::Precode, precodeLengths, tables_.precode)) {
            return false;
        }

        // Literal/length and distance lengths form one sequence; a repeat may
        // run from one into the other but not past the end.
        std::array<std::uint8_t, kMaxLitLenCodes + kMaxDistCodes> lengths{};
        const unsigned total = litLenCount + distCount;
        unsigned i = 0;
        while (i < total) {
            in_.Ensure(kMaxPrecodeLength + 7);
            // The precode set is complete, so every entry is a symbol.
            const std::uint32_t entry = tables_.precode[in_.Peek() & (kPrecodeTableSize - 1)];
            in_.Drop(CodeLength(entry));
            const std::uint32_t symbol = Value(entry);
            if (symbol < 16) {
                lengths[i++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t value = 0;
            unsigned repeat = 0;
            if (symbol == 16) {
                if (i == 0) {
                    return false; // nothing to repeat
                }
                value = lengths[i - 1];
                repeat = 3 + in_.Take(2);
            } else if (symbol == 17) {
                repeat = 3 + in_.Take(3);
            } else {
                repeat = 11 + in_.Take(7);
            }
            if (repeat > total - i) {
                return false;
            }
            for (; repeat > 0; --repeat) {
                lengths[i++] = value;
            }
        }
        if (in_.Overrun()) {
            return false;
        }
        const std::span<const std::uint8_t> all(lengths.data(), total);
        return BuildDeflateTable(CodeSetKind::LitLen, all.first(litLenCount),
                                 tables_.dynamic.litLen) &&
               BuildDeflateTable(CodeSetKind::Dist, all.subspan(litLenCount), tables_.dynamic.dist);
    }

    // Decodes one block's symbols up to its end-of-block code.
    bool HuffmanBlock(const InflateCodeTables& tables) {
        for (;;) {
            if (window_.pos >= OutputWindow::kFlushAt) {
                window_.Slide(sink_);
            }
            if (in_.BytesInBlock() >= kFastInputMargin && window_.pos < kFastOutputEnd) {
                switch (FastSteps(tables)) {
                case Step::EndOfBlock:
                    return true;
                case Step::Malformed:
                    return false;
                case Step::Continue:
                    break;
                }
            } else {
                switch (CarefulStep(tables)) {
                case Step::EndOfBlock:
                    return true;
                case Step::Malformed:
                    return false;
                case Step::Continue:
                    break;
                }
            }
        }
    }

    enum class Step { Continue, EndOfBlock, Malformed };

    // Fast path. Safe because (1) every refill is a word load made while at
    // least kFastInputMargin bytes remain in the block, so input is never
    // read past the block and never involves filler bits; (2) every step
    // starts with pos < kFastOutputEnd, so each of its symbols starts below
    // kFlushAt (as the window's sliding requires), and it writes at most
    // kMaxSymbol bytes plus the copy overrun, which the window has room for.
    // Returns Continue when either bound is reached.
    //
    // Speed: the bit buffer and the output position live in locals for the
    // whole loop. The first-level entry of the next symbol is looked up as
    // soon as the current symbol's bits are dropped, before its literal is
    // stored or its match copied, so the table's latency and a mispredicted
    // branch of the copy overlap with useful work. That look-up needs only
    // kLitLenRootBits valid bits; a link is followed later, after a refill.
    Step FastSteps(const InflateCodeTables& tables) {
#if MIRVALE_BMI2_LOOP
        if (bmi2_) {
            return FastLoopBmi2(tables);
        }
#endif
        return FastLoop(tables);
    }

#if MIRVALE_BMI2_LOOP
    // BMI2's shifts take their count from any register and leave the flags
    // alone: the loop compiled for it runs about an eighth fewer
    // instructions.
    __attribute__((target("bmi2"))) Step FastLoopBmi2(const InflateCodeTables& tables) {
        return FastLoop(tables);
    }
#endif

    __attribute__((always_inline)) Step FastLoop(const InflateCodeTables& tables) {
        const std::uint32_t* const litLen = tables.litLen;
        const std::uint32_t* const dist = tables.dist;
        std::uint8_t* const begin = window_.data;
        std::uint8_t* const outEnd = begin + kFastOutputEnd;
        std::uint8_t* out = begin + window_.pos;
        BitInput::FastCursor in = in_.StartFast();
        // The caller saw at least kFastInputMargin bytes in the block.
        const std::uint8_t* const inputLimit = in.end - kFastInputMargin;
        Step result = Step::Continue;

        in.Refill();
        std::uint32_t entry = litLen[in.Peek() & kLitLenRootMask];
        while (out < outEnd && in.next <= inputLimit) {
            in.Refill();
            if (entry & kLiteral) {
                // A first-level literal: at most kLitLenRootBits bits.
                in.Drop(CodeLength(entry));
                const auto first = static_cast<std::uint8_t>(Value(entry));
                entry = litLen[in.Peek() & kLitLenRootMask];
                if constexpr (kThreeLiteralSteps) {
                    // 64 bits: after up to three literals of the first
                    // level, at least 56 - 3 * 11 bits remain, enough for
                    // the next look-up; after two, enough for a length code
                    // with its extra bits.
                    if (entry & kLiteral) {
                        in.Drop(CodeLength(entry));
                        const auto second = static_cast<std::uint8_t>(Value(entry));
                        entry = litLen[in.Peek() & kLitLenRootMask];
                        if (entry & kLiteral) {
                            in.Drop(CodeLength(entry));
                            out[0] = first;
                            out[1] = second;
                            out[2] = static_cast<std::uint8_t>(Value(entry));
                            out += 3;
                            entry = litLen[in.Peek() & kLitLenRootMask];
                            continue;
                        }
                        out[0] = first;
                        out[1] = second;
                        out += 2;
                    } else {
                        *out++ = first;
                    }
                } else {
                    // 32 bits: one literal per refill.
                    *out++ = first;
                    continue;
                }
                // A 64-bit buffer still has the bits of a length code and
                // its extra bits.
            }
            if (entry & kLink) {
                // A code longer than the first level: at least 15 bits are
                // buffered here.
                entry = Lookup(litLen, kLitLenRootBits, in.Peek());
                if (entry & kLiteral) {
                    in.Drop(CodeLength(entry));
                    *out++ = static_cast<std::uint8_t>(Value(entry));
                    if (in.count < kLitLenRootBits) {
                        in.Refill();
                    }
                    entry = litLen[in.Peek() & kLitLenRootMask];
                    continue;
                }
            }
            if (entry & (kEndOfBlock | kInvalid)) {
                if (entry & kInvalid) {
                    result = Step::Malformed;
                } else {
                    in.Drop(CodeLength(entry));
                    result = Step::EndOfBlock;
                }
                break;
            }

            // A length: its code and extra bits are buffered. The entry's
            // length covers both, so the bits go with one shift; the extra
            // bits are taken from the copy.
            const Word lengthBits = in.Peek();
            in.Drop(CodeLength(entry));
            const std::size_t length = Value(entry) + ExtraValue(lengthBits, entry);

            // A 64-bit buffer that decoded no literal in this step still
            // holds the distance's code and extra bits.
            if (BitInput::kRefillBits < kMaxLengthBits + kMaxDistanceBits ||
                in.count < kMaxDistanceBits) {
                in.Refill();
            }
            entry = dist[in.Peek() & kDistRootMask];
            if (entry & (kLink | kInvalid)) {
                entry = Lookup(dist, kDistRootBits, in.Peek());
                if (entry & kInvalid) {
                    result = Step::Malformed;
                    break;
                }
            }
            std::size_t distance = Value(entry);
            if constexpr (BitInput::kRefillBits >= kMaxDistanceBits) {
                const Word distBits = in.Peek();
                in.Drop(CodeLength(entry));
                distance += ExtraValue(distBits, entry);
            } else {
                // A 32-bit buffer may need a refill between the code and
                // its up to 13 extra bits.
                const unsigned distExtra = ExtraBits(entry);
                in.Drop(CodeLength(entry) - distExtra);
                if (in.count < distExtra) {
                    in.Refill();
                }
                distance += in.Take(distExtra);
            }
            if constexpr (BitInput::kRefillBits < kMaxDistanceBits + kLitLenRootBits) {
                if (in.count < kLitLenRootBits) {
                    in.Refill();
                }
            }
            entry = litLen[in.Peek() & kLitLenRootMask];
            if (distance > static_cast<std::size_t>(out - begin)) {
                result = Step::Malformed; // before the member's first byte
                break;
            }
            CopyMatch(out, distance, length);
            out += length;
        }
        window_.pos = static_cast<std::size_t>(out - begin);
        in_.EndFast(in);
        return result;
    }

    // Careful path: one symbol, near the end of a block of input or of the
    // data. Safe because refills go byte by byte through BitInput::Refill,
    // which never reads past a block and supplies filler after the end; any
    // consumed filler makes the stream malformed. The window bound is the
    // same as in the fast path.
    Step CarefulStep(const InflateCodeTables& tables) {
        in_.Refill();
        std::uint32_t entry = Lookup(tables.litLen, kLitLenRootBits, in_.Peek());
        if (entry & kInvalid) {
            return Step::Malformed;
        }
        if (entry & (kLiteral | kEndOfBlock)) {
            in_.Drop(CodeLength(entry));
            if (in_.Overrun()) {
                return Step::Malformed;
            }
            if (entry & kEndOfBlock) {
                return Step::EndOfBlock;
            }
            window_.data[window_.pos++] = static_cast<std::uint8_t>(Value(entry));
            return Step::Continue;
        }
        in_.Drop(CodeLength(entry) - ExtraBits(entry));
        const std::size_t length = Value(entry) + in_.Take(ExtraBits(entry));

        in_.Refill();
        entry = Lookup(tables.dist, kDistRootBits, in_.Peek());
        if (entry & kInvalid) {
            return Step::Malformed;
        }
        in_.Drop(CodeLength(entry) - ExtraBits(entry));
        const std::size_t distance = Value(entry) + in_.Read(ExtraBits(entry));
        if (in_.Overrun() || distance > window_.pos) {
            return Step::Malformed;
        }
        CopyMatch(window_.data + window_.pos, distance, length);
        window_.pos += length;
        return Step::Continue;
    }

    BitInput in_;
    OutputSink& sink_;
    OutputWindow& window_;
    InflateTables& tables_;
    bool bmi2_;
};

DecodeResult Run(CompressedSource& source, OutputSink& sink, DecoderWorkspace& workspace,
                 bool bmi2) {
    OutputWindow* window = workspace.Window();
    InflateTables* tables = workspace.ForInflate();
    if (window == nullptr || tables == nullptr) {
        return DecodeResult::OutOfMemory;
    }
    return Inflater(source, sink, *window, *tables, bmi2).Run();
}

} // namespace

DecodeResult Inflate(CompressedSource& source, OutputSink& sink, DecoderWorkspace& workspace) {
    return Run(source, sink, workspace, Cpu().bmi2);
}

DecodeResult InflateWithoutBmi2(CompressedSource& source, OutputSink& sink,
                                DecoderWorkspace& workspace) {
    return Run(source, sink, workspace, false);
}

} // namespace unzip::decoders
