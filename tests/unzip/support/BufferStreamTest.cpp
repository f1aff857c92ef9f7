#include "unzip/support/BufferStream.h"

#include "MemoryStream.h"
#include "platform/Errors.h"
#include "platform/ScratchDir.h"
#include "unzip/support/LFNFileStream.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

using testing_support::NativePath;
using testing_support::ScratchDir;
using State = TS_BufferStream::TBufferState;

// Bytes that differ from their neighbours, so that a shifted read shows.
std::string Pattern(std::size_t size) {
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        data[i] = static_cast<char>((i * 131 + i / 256) & 0xFF);
    }
    return data;
}

void PutFile(const std::string& path, const std::string& content) {
    std::ofstream out(NativePath(path), std::ios::binary);
    out << content;
}

std::string FileContent(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <typename Error> std::string MessageOf(auto&& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "(nothing raised)";
}

TEST(TS_BufferStream, ReadsAheadAndKeepsTheBufferOnASeekToTheSamePlace) {
    ScratchDir dir;
    const std::string name = dir / "data.bin";
    const std::string data = Pattern(30000);
    PutFile(name, data);

    TLFNFileStream stream(name, platform::kOpenRead | platform::kShareDenyWrite);
    std::string got(20000, '\0');
    EXPECT_EQ(stream.Read(got.data(), 100), 100);
    EXPECT_EQ(stream.Read(got.data() + 100, 19900), 19900);
    EXPECT_TRUE(got == data.substr(0, 20000));
    EXPECT_EQ(stream.Position(), 20000);
    EXPECT_EQ(stream.ReadAhead(), 0); // the buffer's rest, then 11808 bytes straight
    EXPECT_EQ(stream.Read(got.data(), 30), 30);
    EXPECT_EQ(stream.ReadAhead(), 8162); // one fill of 8192 bytes
    EXPECT_EQ(stream.Seek(20030, platform::kSeekFromBeginning), 20030);
    EXPECT_EQ(stream.ReadAhead(), 8162);
    EXPECT_EQ(stream.BufferState(), State::Reading);

    std::string rest(10001, '\0');
    EXPECT_EQ(stream.Read(rest.data(), 10001), 9970);
    EXPECT_TRUE(rest.substr(0, 9970) == data.substr(20030));
    EXPECT_EQ(stream.Read(rest.data(), 1), 0);
}

TEST(TS_BufferStream, SmallReadsCostOneUnderlyingReadPerBuffer) {
    const std::string data = Pattern(3 * TS_BufferStream::kBufferSize);
    MemoryStream memory(data);
    TS_BufferStream stream(memory);
    std::string got;
    char header[30];
    for (int i = 0; i < 666; ++i) { // the reader's fixed-size records
        ASSERT_EQ(stream.Read(header, 30), 30);
        got.append(header, 30);
    }
    std::uint8_t byte;
    while (stream.ReadByte(byte)) {
        got += static_cast<char>(byte);
    }
    EXPECT_TRUE(got == data);
    EXPECT_EQ(memory.reads, 4); // three full buffers and the empty read at the end
}

TEST(TS_BufferStream, PositionQueriesCostNoUnderlyingCall) {
    MemoryStream memory(Pattern(20000));
    TS_BufferStream stream(memory);
    char record[46];
    std::int64_t expected = 0;
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(stream.Position(), expected);
        ASSERT_EQ(stream.Read(record, 46), 46);
        expected += 46;
        ASSERT_EQ(stream.Seek(expected, platform::kSeekFromBeginning), expected);
    }
    EXPECT_LE(memory.seeks, 1); // the first query only
    EXPECT_EQ(memory.reads, 2);
}

TEST(TS_BufferStream, ASeekForwardWithinTheReadAheadCostsNoCall) {
    const std::string data = Pattern(20000);
    MemoryStream memory(data);
    TS_BufferStream stream(memory);
    char header[30];
    ASSERT_EQ(stream.Read(header, 30), 30); // a local header
    struct Case {
        std::int64_t to;
        int reads; // of the underlying stream after the read that follows
        int seeks;
    };
    const Case cases[] = {
        {30 + 43, 1, 0},                                   // past its name and extra field
        {TS_BufferStream::kBufferSize - 1, 1, 0},          // the last byte read ahead
        {TS_BufferStream::kBufferSize + 500, 2, 1},        // beyond: the buffer goes
        {TS_BufferStream::kBufferSize + 500 + 1000, 2, 1}, // within the new read-ahead
    };
    for (const Case& c : cases) {
        ASSERT_EQ(stream.Seek(c.to, platform::kSeekFromBeginning), c.to);
        std::uint8_t byte = 0;
        ASSERT_TRUE(stream.ReadByte(byte));
        EXPECT_EQ(byte, static_cast<std::uint8_t>(data[static_cast<std::size_t>(c.to)])) << c.to;
        EXPECT_EQ(stream.Position(), c.to + 1);
        EXPECT_EQ(memory.reads, c.reads) << c.to;
        EXPECT_EQ(memory.seeks, c.seeks + 1) << c.to; // and the first position query
    }
    // Backwards the buffer is given up, as before.
    ASSERT_EQ(stream.Seek(100, platform::kSeekFromBeginning), 100);
    std::uint8_t byte = 0;
    ASSERT_TRUE(stream.ReadByte(byte));
    EXPECT_EQ(byte, static_cast<std::uint8_t>(data[100]));
    EXPECT_EQ(memory.reads, 3);
}

TEST(TS_BufferStream, SeeksFromTheEndIgnoreTheSignAndRejectUnknownOrigins) {
    MemoryStream memory(Pattern(1000));
    TS_BufferStream stream(memory);
    EXPECT_EQ(stream.Seek(-10, platform::kSeekFromEnd), 990);
    EXPECT_EQ(stream.Seek(10, platform::kSeekFromEnd), 990);
    std::uint8_t byte = 0;
    ASSERT_TRUE(stream.ReadByte(byte));
    EXPECT_EQ(byte, static_cast<std::uint8_t>(memory.data[990]));
    EXPECT_EQ(stream.Seek(-1, platform::kSeekFromCurrent), 990);
    EXPECT_EQ(stream.Seek(5, platform::kSeekFromBeginning), 5);

    // An unknown origin is a general error, not a stream error.
    EXPECT_EQ(MessageOf<EGeneralError>([&] { stream.Seek(0, 3); }), "Invalid seek origin (3)");
    try {
        stream.Seek(0, 3);
    } catch (const EStreamError&) {
        ADD_FAILURE() << "raised a stream error";
    } catch (const EGeneralError&) {
    }
    // A position before the start cannot be set.
    EXPECT_EQ(MessageOf<EStreamError>([&] { stream.Seek(-1, platform::kSeekFromBeginning); }),
              "Seek error");
}

TEST(TS_BufferStream, PendingWritesStayBufferedUntilTheyMustGo) {
    ScratchDir dir;
    const std::string name = dir / "out.bin";
    const std::string data = Pattern(100);
    TLFNFileStream stream(name, platform::kOpenCreate);
    EXPECT_EQ(stream.Write(data.data(), 100), 100);
    EXPECT_EQ(stream.Seek(0, platform::kSeekFromEnd), 100); // the logical position
    EXPECT_EQ(stream.PendingWrites(), 100);
    EXPECT_EQ(std::filesystem::file_size(NativePath(name)), 0u);
    EXPECT_EQ(stream.Size(), 100);

    EXPECT_EQ(stream.Seek(0, platform::kSeekFromBeginning), 0);
    EXPECT_EQ(stream.PendingWrites(), 0);
    EXPECT_EQ(FileContent(name), data);
}

TEST(TS_BufferStream, DestructionWritesWhatIsPending) {
    ScratchDir dir;
    const std::string name = dir / "closing.bin";
    const std::string data = Pattern(20100);
    {
        TLFNFileStream stream(name, platform::kOpenCreate);
        EXPECT_EQ(stream.Write(data.data(), 1000), 1000);
        EXPECT_EQ(stream.Write(data.data() + 1000, 19000), 19000);
        EXPECT_EQ(stream.Position(), 20000);
        // The buffer topped up and passed on, the rest went straight on.
        EXPECT_EQ(stream.PendingWrites(), 0);
        EXPECT_EQ(stream.Write(data.data() + 20000, 100), 100);
        EXPECT_EQ(stream.PendingWrites(), 100);
    }
    EXPECT_TRUE(FileContent(name) == data);
}

TEST(TS_BufferStream, AFailingWriteShortensTheResultAndKeepsTheRest) {
    const std::string data = Pattern(20000);
    MemoryStream memory;
    memory.limit = 3000; // the disk fills up while the buffer is passed on
    {
        TS_BufferStream stream(memory);
        ASSERT_EQ(stream.Write(data.data(), 5000), 5000);
        const std::int32_t accepted = 5000 + stream.Write(data.data() + 5000, 15000);
        EXPECT_EQ(accepted, TS_BufferStream::kBufferSize);
        // What the file refused is still pending, at the right position.
        EXPECT_EQ(stream.Position(), accepted);
        EXPECT_EQ(stream.PendingWrites(), accepted - 3000);
        EXPECT_FALSE(stream.FlushBuffer());
        EXPECT_EQ(MessageOf<EStreamError>([&] { stream.Seek(0, platform::kSeekFromBeginning); }),
                  "Seek error");

        memory.limit = std::numeric_limits<std::int64_t>::max(); // room again
        EXPECT_TRUE(stream.FlushBuffer());
        EXPECT_EQ(stream.Write(data.data() + accepted, 20000 - accepted), 20000 - accepted);
    }
    EXPECT_TRUE(memory.data == data);
}

TEST(TS_BufferStream, ARequestOfABuffersSizeFindingItEmptyGoesStraightThrough) {
    constexpr std::int32_t kBuffer = TS_BufferStream::kBufferSize;
    // The component's pattern: 16000-byte blocks from a fresh stream, one
    // call each; smaller requests are still gathered in the buffer.
    struct Case {
        std::vector<std::int32_t> sizes;
        int calls; // reads of the source, and writes of the sink after the last flush
    };
    const Case cases[] = {
        {{16000, 16000, 16000, 16000, 16000, 16000, 4000}, 7},
        {{kBuffer, kBuffer, kBuffer - 1, 1, kBuffer}, 4}, // 8191 + 1 share a buffer
        {{100, 16000, 16000}, 3}, // the buffer's rest, a fill; the rest, then straight
        {{30, 30, 30, 30}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.sizes));
        std::int64_t total = 0;
        for (const std::int32_t size : c.sizes) {
            total += size;
        }
        const std::string data = Pattern(static_cast<std::size_t>(total));
        MemoryStream source(data);
        MemoryStream sink;
        {
            TS_BufferStream reader(source);
            TS_BufferStream writer(sink);
            std::string block;
            std::int64_t done = 0;
            for (const std::int32_t size : c.sizes) {
                block.assign(static_cast<std::size_t>(size), '\0');
                ASSERT_EQ(reader.Read(block.data(), size), size);
                ASSERT_EQ(writer.Write(block.data(), size), size);
                done += size;
                ASSERT_EQ(reader.Position(), done);
                ASSERT_EQ(writer.Position(), done);
            }
            EXPECT_TRUE(writer.FlushBuffer());
        }
        EXPECT_TRUE(sink.data == data);
        EXPECT_EQ(source.reads, c.calls);
        EXPECT_EQ(sink.writes, c.calls);
    }
}

TEST(TS_BufferStream, PutBackAfterAReadThatBypassedTheBuffer) {
    const std::string data = Pattern(3 * TS_BufferStream::kBufferSize);
    MemoryStream memory(data);
    TS_BufferStream stream(memory);
    std::string got(TS_BufferStream::kBufferSize + 10, '\0');
    ASSERT_EQ(stream.Read(got.data(), static_cast<std::int32_t>(got.size())),
              static_cast<std::int32_t>(got.size()));
    EXPECT_EQ(memory.reads, 1);
    for (std::int32_t i = 1; i <= TS_BufferStream::kPutBackReserve; ++i) {
        stream.PutBack(got[got.size() - static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(MessageOf<EStreamError>([&] { stream.PutBack('?'); }), "Putback overflow");
    const std::int64_t back =
        static_cast<std::int64_t>(got.size()) - TS_BufferStream::kPutBackReserve;
    EXPECT_EQ(stream.Position(), back);
    char again[100];
    ASSERT_EQ(stream.Read(again, 100), 100);
    EXPECT_TRUE(std::string(again, 100) == data.substr(static_cast<std::size_t>(back), 100));
}

TEST(TS_BufferStream, PutBackStepsBackOverTheLastByteRead) {
    MemoryStream memory("abcdef");
    TS_BufferStream stream(memory);
    EXPECT_EQ(MessageOf<EStreamError>([&] { stream.PutBack('x'); }), "Putback overflow");

    char got[3] = {};
    ASSERT_EQ(stream.Read(got, 2), 2);
    stream.PutBack('X');
    EXPECT_EQ(stream.Position(), 1);
    ASSERT_EQ(stream.Read(got, 3), 3);
    EXPECT_EQ(std::string(got, 3), "Xcd");
    stream.PutBack('D');
    stream.PutBack('C');
    stream.PutBack('X');
    stream.PutBack('A');
    EXPECT_EQ(MessageOf<EStreamError>([&] { stream.PutBack('?'); }), "Putback overflow");
    ASSERT_EQ(stream.Read(got, 3), 3);
    EXPECT_EQ(std::string(got, 3), "AXC");

    // After a seek nothing read lies before the position.
    stream.Seek(1, platform::kSeekFromBeginning);
    EXPECT_EQ(MessageOf<EStreamError>([&] { stream.PutBack('x'); }), "Putback overflow");
}

// A byte waiting to be written is not taken back: the file gets what was
// written.
TEST(TS_BufferStream, PutBackIsRefusedWhileWritesArePending) {
    MemoryStream memory("");
    {
        TS_BufferStream stream(memory);
        ASSERT_EQ(stream.Write("abc", 3), 3);
        EXPECT_EQ(MessageOf<EStreamError>([&] { stream.PutBack('x'); }), "Putback overflow");
        EXPECT_EQ(stream.Position(), 3);
    }
    EXPECT_EQ(memory.data, "abc");
}

TEST(TS_BufferStream, ReadsAndWritesWithoutASeekBetweenKeepTheBytesInPlace) {
    MemoryStream memory("0123456789");
    {
        TS_BufferStream stream(memory);
        char got[5] = {};
        ASSERT_EQ(stream.Read(got, 3), 3);
        EXPECT_EQ(stream.Write("XY", 2), 2); // lands at the logical position 3
        EXPECT_EQ(stream.Position(), 5);
        ASSERT_EQ(stream.Read(got, 5), 5); // the pending bytes go first
        EXPECT_EQ(std::string(got, 5), "56789");
        EXPECT_EQ(memory.data, "012XY56789");
        EXPECT_EQ(stream.Write("Z", 1), 1);
        EXPECT_EQ(stream.Size(), 11);
    }
    EXPECT_EQ(memory.data, "012XY56789Z");
}

TEST(TLFNFileStream, OpensByNameAndGivesTheHandle) {
    ScratchDir dir;
    const std::string name = dir / testing_support::Cp1251(u8"Архив.dat");
    EXPECT_THROW(TLFNFileStream(name, platform::kOpenRead), EFOpenError);
    PutFile(name, "PK");
    TLFNFileStream stream(name, platform::kOpenRead);
    EXPECT_EQ(stream.FileName(), name);
#ifdef _WIN32
    EXPECT_NE(stream.Handle(), nullptr);
#else
    EXPECT_GE(stream.Handle(), 0);
#endif
    EXPECT_TRUE(stream.File().DosDateTime());
    EXPECT_EQ(stream.Size(), 2);
}

} // namespace
