#include "unzip/decoders/Inflate.h"

#include "DecoderTestIo.h"
#include "DeflateWriter.h"
#include "FixtureZip.h"
#include "TestData.h"
#include "unzip/decoders/OutputWindow.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>

#ifdef MIRVALE_HAVE_ZLIB
#include <zlib.h>
#endif

namespace unzip::decoders::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct InflateRun {
    DecodeResult result;
    Bytes output;
    int writes;
    int callsAfterEnd;
};

InflateRun RunInflateWith(decltype(&Inflate) inflate, const Bytes& stream, std::size_t blockSize) {
    DecoderWorkspace workspace;
    BlockSource source(stream, blockSize);
    VectorSink sink;
    const DecodeResult result = inflate(source, sink, workspace);
    return {result, std::move(sink.data), sink.writes, source.CallsAfterEnd()};
}

// Decodes with the fast loop Inflate chooses on this processor and with the
// one every processor runs; the two must agree in every observable way.
InflateRun RunInflate(const Bytes& stream, std::size_t blockSize = 16000) {
    InflateRun run = RunInflateWith(&Inflate, stream, blockSize);
    const InflateRun portable = RunInflateWith(&InflateWithoutBmi2, stream, blockSize);
    EXPECT_EQ(portable.result, run.result);
    EXPECT_TRUE(portable.output == run.output);
    EXPECT_EQ(portable.writes, run.writes);
    EXPECT_EQ(portable.callsAfterEnd, run.callsAfterEnd);
    return run;
}

// --- Hand-made valid streams ----------------------------------------------

TEST(Inflate, MatchAtTheFarthestDistanceCopiesFromTheWindowStart) {
    const Bytes history = RandomData(32768);
    BitWriter w;
    StoredBlock(w, false, history);
    w.Bits(1, 1); // final fixed block: a 258-byte match 32768 back, twice
    w.Bits(1, 2);
    FixedLength(w, 258);
    FixedDistance(w, 32768);
    FixedLength(w, 258);
    FixedDistance(w, 32768);
    FixedSymbol(w, 256);
    const Bytes stream = w.Finish();

    Bytes expected = history;
    for (int i = 0; i < 2 * 258; ++i) {
        expected.push_back(expected[expected.size() - 32768]);
    }
    for (std::size_t blockSize : {std::size_t{16000}, std::size_t{1}}) {
        const InflateRun run = RunInflate(stream, blockSize);
        ASSERT_EQ(run.result, DecodeResult::Completed);
        EXPECT_TRUE(run.output == expected);
    }
}

TEST(Inflate, CodeSetsTheFormatAllowsToBeIncomplete) {
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        Bytes expected;
    };
    const Case cases[] = {
        {"no distance codes in a block of literals",
         [] {
             BitWriter w;
             Bytes litLen(257, 0);
             litLen['A'] = 1;
             litLen[256] = 1;
             DynamicHeader(w, true, litLen, Bytes{0});
             w.Code(0, 1); // 'A' is code 0, end-of-block code 1
             w.Code(0, 1);
             w.Code(1, 1);
             return w.Finish();
         },
         Bytes{'A', 'A'}},
        {"one distance code of one bit",
         [] {
             BitWriter w;
             Bytes litLen(258, 0);
             litLen['A'] = 1;                          // code 0
             litLen[256] = 2;                          // code 10
             litLen[257] = 2;                          // code 11: length 3
             DynamicHeader(w, true, litLen, Bytes{1}); // distance 1: code 0
             w.Code(0, 1);
             w.Code(3, 2);
             w.Code(0, 1);
             w.Code(2, 2);
             return w.Finish();
         },
         Bytes{'A', 'A', 'A', 'A'}},
        {"only the end-of-block code, one bit",
         [] {
             BitWriter w;
             Bytes litLen(257, 0);
             litLen[256] = 1;
             DynamicHeader(w, true, litLen, Bytes{0});
             w.Code(0, 1);
             return w.Finish();
         },
         Bytes{}},
    };
    for (const Case& c : cases) {
        const InflateRun run = RunInflate(c.make());
        EXPECT_EQ(run.result, DecodeResult::Completed) << c.name;
        EXPECT_EQ(run.output, c.expected) << c.name;
    }
}

TEST(Inflate, BlocksOfAllTypesFollowEachOther) {
    const Bytes text = TextData(1000);
    BitWriter w;
    StoredBlock(w, false, Bytes(text.begin(), text.begin() + 10));
    StoredBlock(w, false, Bytes{}); // an empty stored block changes nothing
    w.Bits(0, 1);
    w.Bits(1, 2);
    for (std::size_t i = 10; i < 20; ++i) {
        FixedSymbol(w, text[i]);
    }
    FixedLength(w, 5);
    FixedDistance(w, 20);
    FixedSymbol(w, 256);
    StoredBlock(w, true, Bytes(text.begin() + 20, text.begin() + 30));
    const Bytes stream = w.Finish();

    Bytes expected(text.begin(), text.begin() + 20);
    expected.insert(expected.end(), text.begin(), text.begin() + 5);
    expected.insert(expected.end(), text.begin() + 20, text.begin() + 30);
    const InflateRun run = RunInflate(stream);
    ASSERT_EQ(run.result, DecodeResult::Completed);
    EXPECT_EQ(run.output, expected);
}

TEST(Inflate, EmptyFinalStoredBlockWritesNothing) {
    BitWriter w;
    StoredBlock(w, true, {});
    const InflateRun run = RunInflate(w.Finish());
    EXPECT_EQ(run.result, DecodeResult::Completed);
    EXPECT_TRUE(run.output.empty());
    EXPECT_EQ(run.writes, 0);
}

TEST(Inflate, LongStoredBlocksAreCopiedAcrossWindowFlushes) {
    const Bytes data = RandomData(5 * 65535 + 100);
    BitWriter w;
    for (std::size_t at = 0; at < data.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, data.size() - at);
        StoredBlock(w, at + n == data.size(),
                    Bytes(data.begin() + static_cast<std::ptrdiff_t>(at),
                          data.begin() + static_cast<std::ptrdiff_t>(at + n)));
    }
    const Bytes stream = w.Finish();
    for (std::size_t blockSize : {std::size_t{16000}, std::size_t{7}}) {
        const InflateRun run = RunInflate(stream, blockSize);
        ASSERT_EQ(run.result, DecodeResult::Completed);
        EXPECT_TRUE(run.output == data);
        // One run per window flush, not one per block or byte.
        EXPECT_LE(run.writes, static_cast<int>(data.size() / OutputWindow::kChunk) + 2);
    }
}

TEST(Inflate, KeptZlibStreamDecodesInAnyBlocks) {
    const Bytes stream =
        ReadFileBytes(std::string(MIRVALE_DECODER_TEST_DATA) + "/mixed-l9.deflate");
    Bytes expected = TextData(150000);
    const Bytes binary = BinaryData(60000);
    const Bytes repeats = RepeatData(200000);
    expected.insert(expected.end(), binary.begin(), binary.end());
    expected.insert(expected.end(), repeats.begin(), repeats.end());
    for (std::size_t blockSize : {std::size_t{16000}, std::size_t{13}, std::size_t{1}}) {
        const InflateRun run = RunInflate(stream, blockSize);
        ASSERT_EQ(run.result, DecodeResult::Completed) << blockSize;
        EXPECT_TRUE(run.output == expected) << blockSize;
    }
}

// --- Malformed streams -------------------------------------------------------

// A dynamic header with a precode of the given lengths (in symbol order)
// followed by precode symbols and their extra bits.
struct PrecodeItem {
    unsigned symbol;
    unsigned extra;
};
Bytes RawDynamic(unsigned hlit, unsigned hdist, const Bytes& precodeLengths,
                 const std::vector<PrecodeItem>& items) {
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(2, 2);
    w.Bits(hlit - 257, 5);
    w.Bits(hdist - 1, 5);
    w.Bits(19 - 4, 4);
    const unsigned order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    for (unsigned s : order) {
        w.Bits(precodeLengths[s], 3);
    }
    const auto codes = CanonicalCodes(precodeLengths);
    for (const PrecodeItem& item : items) {
        w.Code(codes[item.symbol], precodeLengths[item.symbol]);
        const unsigned extraBits = item.symbol == 16   ? 2
                                   : item.symbol == 17 ? 3
                                   : item.symbol == 18 ? 7
                                                       : 0;
        w.Bits(item.extra, extraBits);
    }
    w.Bits(0, 32);
    return w.Finish();
}

// Symbols 0..12 four bits, 13..18 five bits: complete.
Bytes CompletePrecode() {
    Bytes lengths(19, 4);
    for (unsigned s = 13; s < 19; ++s) {
        lengths[s] = 5;
    }
    return lengths;
}

Bytes FixedBlock(const std::function<void(BitWriter&)>& body) {
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(1, 2);
    body(w);
    return w.Finish();
}

TEST(Inflate, MalformedStreamsEndAtOnceWithoutOutput) {
    struct Case {
        const char* name;
        std::function<Bytes()> make;
    };
    const Case cases[] = {
        {"block type 3",
         [] {
             BitWriter w;
             w.Bits(1, 1);
             w.Bits(3, 2);
             w.Bits(0, 30);
             return w.Finish();
         }},
        {"stored length not matching its complement",
         [] {
             BitWriter w;
             w.Bits(1, 3);
             w.AlignToByte();
             w.Bits(5, 16);
             w.Bits(5 ^ 0xFFFF ^ 0x100, 16);
             w.Bits(0, 40);
             return w.Finish();
         }},
        {"more than 286 literal/length codes",
         [] { return RawDynamic(287, 1, CompletePrecode(), {}); }},
        {"more than 30 distance codes", [] { return RawDynamic(257, 31, CompletePrecode(), {}); }},
        {"repeat of the previous length with none before",
         [] {
             return RawDynamic(257, 1, CompletePrecode(), {{16, 0}});
         }},
        {"zero repeat running past the number of codes",
         [] {
             return RawDynamic(257, 1, CompletePrecode(), {{18, 127}, {18, 127}});
         }},
        {"previous-length repeat running past the number of codes",
         [] {
             std::vector<PrecodeItem> items(257, PrecodeItem{8, 0});
             items.push_back({16, 3}); // six more where one is left
             return RawDynamic(257, 1, CompletePrecode(), items);
         }},
        {"over-subscribed precode", [] { return RawDynamic(257, 1, Bytes(19, 1), {}); }},
        {"incomplete precode",
         [] {
             Bytes lengths(19, 0);
             lengths[0] = 1;
             lengths[8] = 2;
             return RawDynamic(257, 1, lengths, {});
         }},
        {"over-subscribed literal/length set",
         [] {
             BitWriter w;
             DynamicHeader(w, true, Bytes(257, 1), Bytes{1});
             w.Bits(0, 32);
             return w.Finish();
         }},
        {"incomplete literal/length set",
         [] {
             BitWriter w;
             Bytes litLen(257, 0);
             litLen['A'] = 2;
             litLen[256] = 2;
             DynamicHeader(w, true, litLen, Bytes{1});
             w.Bits(0, 32);
             return w.Finish();
         }},
        {"incomplete distance set of several codes",
         [] {
             BitWriter w;
             Bytes litLen(257, 0);
             litLen['A'] = 1;
             litLen[256] = 1;
             DynamicHeader(w, true, litLen, Bytes{2, 2});
             w.Bits(0, 32);
             return w.Finish();
         }},
        {"no end-of-block code",
         [] {
             BitWriter w;
             Bytes litLen(257, 0);
             litLen['A'] = 1;
             litLen['B'] = 1;
             DynamicHeader(w, true, litLen, Bytes{1});
             w.Bits(0, 32);
             return w.Finish();
         }},
        {"unused code of a single-code distance set",
         [] {
             BitWriter w;
             Bytes litLen(258, 0);
             litLen['A'] = 1;
             litLen[256] = 2;
             litLen[257] = 2;
             DynamicHeader(w, true, litLen, Bytes{1});
             w.Code(0, 1);
             w.Code(3, 2);
             w.Code(1, 1); // the distance set has only code 0
             w.Bits(0, 32);
             return w.Finish();
         }},
        {"fixed literal/length symbol 286",
         [] { return FixedBlock([](BitWriter& w) { FixedSymbol(w, 286); }); }},
        {"fixed literal/length symbol 287",
         [] { return FixedBlock([](BitWriter& w) { FixedSymbol(w, 287); }); }},
        {"fixed distance symbol 30",
         [] {
             return FixedBlock([](BitWriter& w) {
                 FixedSymbol(w, 'a');
                 FixedLength(w, 3);
                 w.Code(30, 5);
             });
         }},
        {"distance before the first byte",
         [] {
             return FixedBlock([](BitWriter& w) {
                 FixedSymbol(w, 'a');
                 FixedLength(w, 3);
                 FixedDistance(w, 2);
                 FixedSymbol(w, 256);
             });
         }},
        {"match as the first symbol",
         [] {
             return FixedBlock([](BitWriter& w) {
                 FixedLength(w, 3);
                 FixedDistance(w, 1);
                 FixedSymbol(w, 256);
             });
         }},
        {"data ending before the final block",
         [] {
             BitWriter w;
             StoredBlock(w, false, Bytes(10, 'x'));
             return w.Finish();
         }},
        {"data ending inside a stored block",
         [] {
             BitWriter w;
             w.Bits(1, 3);
             w.AlignToByte();
             w.Bits(100, 16);
             w.Bits(100 ^ 0xFFFF, 16);
             w.Bits(0, 80);
             return w.Finish();
         }},
        {"data ending inside a fixed block",
         [] {
             BitWriter w;
             w.Bits(1, 1);
             w.Bits(1, 2);
             for (char c : std::string("truncated")) {
                 FixedSymbol(w, static_cast<std::uint8_t>(c));
             }
             return w.Finish();
         }},
        {"no data at all", [] { return Bytes{}; }},
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        Bytes padded = c.make();
        // Trailing bytes let the fast path decode the faulty symbol too
        // (it runs only while a margin of input is left); streams that are
        // faulty by ending early are tried as they are.
        if (name.find("ending") == std::string::npos) {
            padded.insert(padded.end(), 64, 0);
        }
        for (const Bytes& stream : {c.make(), padded}) {
            for (std::size_t blockSize : {std::size_t{16000}, std::size_t{1}}) {
                const InflateRun run = RunInflate(stream, blockSize);
                EXPECT_EQ(run.result, DecodeResult::Malformed) << name << ", " << stream.size();
                // The window is not handed over after a malformed block.
                EXPECT_EQ(run.writes, 0) << name;
                EXPECT_EQ(run.callsAfterEnd, 0) << name;
            }
        }
    }
}

TEST(Inflate, MalformedAfterAFlushKeepsWhatWasHandedOver) {
    // The window is handed over once its first kChunk + kHistory bytes are
    // there, before the next symbol: a malformed symbol after that leaves
    // exactly those bytes with the sink, whether the symbols before it went
    // through the fast path (input in one block) or the careful one (small
    // blocks). Fixed-code literals with a leading stored block of 0, 1 or 2
    // bytes put the flush point at every place inside a fast step of up to
    // three literals.
    const Bytes data = RandomData(OutputWindow::kChunk + OutputWindow::kHistory + 1000);
    const auto storedThenInvalid = [&data] {
        BitWriter w;
        for (std::size_t at = 0; at < data.size(); at += 65535) {
            const std::size_t n = std::min<std::size_t>(65535, data.size() - at);
            StoredBlock(w, false,
                        Bytes(data.begin() + static_cast<std::ptrdiff_t>(at),
                              data.begin() + static_cast<std::ptrdiff_t>(at + n)));
        }
        w.Bits(1, 1);
        w.Bits(3, 2); // reserved block type
        return w.Finish();
    };
    const auto literalsThenInvalid = [&data](std::size_t storedBytes) {
        BitWriter w;
        StoredBlock(w, false,
                    Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(storedBytes)));
        w.Bits(1, 1);
        w.Bits(1, 2); // fixed codes
        for (std::size_t i = storedBytes; i < data.size(); ++i) {
            FixedSymbol(w, data[i]);
        }
        FixedSymbol(w, 286); // in the code, but not a valid symbol
        FixedSymbol(w, 256);
        return w.Finish();
    };
    const struct Case {
        const char* name;
        Bytes stream;
    } cases[] = {
        {"stored blocks", storedThenInvalid()},
        {"fixed-code literals", literalsThenInvalid(0)},
        {"one stored byte, then fixed-code literals", literalsThenInvalid(1)},
        {"two stored bytes, then fixed-code literals", literalsThenInvalid(2)},
    };
    for (const Case& c : cases) {
        for (std::size_t blockSize : {c.stream.size(), std::size_t{16000}, std::size_t{7}}) {
            const InflateRun run = RunInflate(c.stream, blockSize);
            EXPECT_EQ(run.result, DecodeResult::Malformed) << c.name << ", " << blockSize;
            ASSERT_EQ(run.output.size(), OutputWindow::kChunk + OutputWindow::kHistory)
                << c.name << ", " << blockSize;
            EXPECT_TRUE(std::equal(run.output.begin(), run.output.end(), data.begin()))
                << c.name << ", " << blockSize;
            EXPECT_EQ(run.callsAfterEnd, 0) << c.name << ", " << blockSize;
        }
    }
}

// --- Workspace and sink -------------------------------------------------------

TEST(Inflate, WithoutMemoryForItsTablesReportsOutOfMemory) {
    BitWriter w;
    StoredBlock(w, true, Bytes(10, 'x'));
    const Bytes stream = w.Finish();
    for (std::size_t limit : {std::size_t{0}, sizeof(OutputWindow)}) {
        DecoderWorkspace workspace(limit);
        BlockSource source(stream);
        VectorSink sink;
        EXPECT_EQ(Inflate(source, sink, workspace), DecodeResult::OutOfMemory) << limit;
        EXPECT_TRUE(sink.data.empty());
    }
}

TEST(Inflate, SinkExceptionPassesThroughAndTheWorkspaceStaysUsable) {
    const Bytes data = RandomData(400000);
    BitWriter w;
    for (std::size_t at = 0; at < data.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, data.size() - at);
        StoredBlock(w, at + n == data.size(),
                    Bytes(data.begin() + static_cast<std::ptrdiff_t>(at),
                          data.begin() + static_cast<std::ptrdiff_t>(at + n)));
    }
    const Bytes stream = w.Finish();
    DecoderWorkspace workspace;
    {
        BlockSource source(stream);
        VectorSink sink(200000);
        EXPECT_THROW(Inflate(source, sink, workspace), VectorSink::LimitExceeded);
    }
    BlockSource source(stream);
    VectorSink sink;
    EXPECT_EQ(Inflate(source, sink, workspace), DecodeResult::Completed);
    EXPECT_TRUE(sink.data == data);
}

// --- Streams made by zlib -------------------------------------------------------

#ifdef MIRVALE_HAVE_ZLIB
Bytes Concat(const Bytes& a, const Bytes& b) {
    Bytes r = a;
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

Bytes ZlibDeflate(const Bytes& data, int level, int strategy = Z_DEFAULT_STRATEGY) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, -15, 9, strategy), Z_OK);
    Bytes out(deflateBound(&z, static_cast<uLong>(data.size())) + 64);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

enum class Kind { Text, Binary, Random, Repeats };
const char* KindName(Kind k) {
    switch (k) {
    case Kind::Text:
        return "Text";
    case Kind::Binary:
        return "Binary";
    case Kind::Random:
        return "Random";
    default:
        return "Repeats";
    }
}
Bytes MakeData(Kind kind, std::size_t size) {
    switch (kind) {
    case Kind::Text:
        return TextData(size);
    case Kind::Binary:
        return BinaryData(size);
    case Kind::Random:
        return RandomData(size);
    default:
        return RepeatData(size);
    }
}

class InflateZlib : public testing::TestWithParam<std::tuple<Kind, int>> {};

// 400 KB pass the window's flush point twice, so matches reach back across a
// slide of the window.
TEST_P(InflateZlib, DecodesWhatZlibEncoded) {
    const auto [kind, level] = GetParam();
    const Bytes data = MakeData(kind, 400000);
    const Bytes stream = ZlibDeflate(data, level);
    const InflateRun run = RunInflate(stream);
    ASSERT_EQ(run.result, DecodeResult::Completed);
    EXPECT_TRUE(run.output == data);
}

INSTANTIATE_TEST_SUITE_P(LevelsAndKinds, InflateZlib,
                         testing::Combine(testing::Values(Kind::Text, Kind::Binary, Kind::Random,
                                                          Kind::Repeats),
                                          testing::Range(0, 10)),
                         [](const testing::TestParamInfo<std::tuple<Kind, int>>& p) {
                             return std::string(KindName(std::get<0>(p.param))) + "Level" +
                                    std::to_string(std::get<1>(p.param));
                         });

TEST(InflateZlibStrategies, FixedHuffmanOnlyAndRunLengthStreams) {
    const Bytes data = Concat(TextData(100000), RepeatData(100000));
    for (int strategy : {Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE, Z_FILTERED}) {
        const InflateRun run = RunInflate(ZlibDeflate(data, 6, strategy));
        ASSERT_EQ(run.result, DecodeResult::Completed) << strategy;
        EXPECT_TRUE(run.output == data) << strategy;
    }
}

TEST(InflateZlibStrategies, InputSplitAtAnyPlaceGivesTheSameOutput) {
    const Bytes data = Concat(TextData(60000), Concat(BinaryData(30000), RepeatData(60000)));
    const Bytes stream = ZlibDeflate(data, 9);
    for (std::size_t blockSize : {1, 2, 3, 5, 8, 9, 4093, 16000}) {
        const InflateRun run = RunInflate(stream, blockSize);
        ASSERT_EQ(run.result, DecodeResult::Completed) << blockSize;
        EXPECT_TRUE(run.output == data) << blockSize;
    }
}

TEST(InflateZlibStrategies, EveryTruncationIsMalformed) {
    const Bytes stream = ZlibDeflate(TextData(6000), 6);
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
        const Bytes part(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
        const InflateRun run = RunInflate(part, 16000);
        ASSERT_EQ(run.result, DecodeResult::Malformed) << cut;
        ASSERT_EQ(run.callsAfterEnd, 0);
    }
}
#endif

} // namespace
} // namespace unzip::decoders::test
