#include "StreamedMember.h"

#include "FileBlocks.h"
#include "MemberPacker.h"
#include "ZipEncryption.h"
#include "unzip/decoders/ZipCrypto.h"

#include <new>
#include <vector>
#include <zlib.h>

namespace mkdist {

namespace {

// zlib's raw deflate (no zlib header or trailer), at the level the whole
// files get.
class Deflater {
public:
    Deflater() {
        if (deflateInit2(&stream_, kCompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) !=
            Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Deflates input and hands every piece of output to sink; finish ends
    // the deflate data.
    template <class Sink> void Put(std::span<const std::uint8_t> input, bool finish, Sink&& sink) {
        stream_.next_in = const_cast<Bytef*>(input.data());
        stream_.avail_in = static_cast<uInt>(input.size());
        for (;;) {
            stream_.next_out = out_.data();
            stream_.avail_out = static_cast<uInt>(out_.size());
            const int result = deflate(&stream_, finish ? Z_FINISH : Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR) {
                throw MkdistError("zlib failed to deflate");
            }
            const std::size_t produced = out_.size() - stream_.avail_out;
            if (produced > 0) {
                sink(std::span<const std::uint8_t>(out_.data(), produced));
            }
            const bool done =
                finish ? result == Z_STREAM_END : stream_.avail_in == 0 && stream_.avail_out != 0;
            if (done) {
                return;
            }
        }
    }

private:
    z_stream stream_{};
    std::vector<std::uint8_t> out_ = std::vector<std::uint8_t>(256u << 10);
};

// The member's data on its way into the archive: encrypted behind its
// header, piece by piece.
class EncryptedData {
public:
    EncryptedData(ZipWriter& writer, const Member& member, std::uint32_t crc,
                  std::string_view password)
        : writer_(writer), header_(EncryptionHeader(member.name.oem, crc, member.size)),
          password_(password) {}

    // (Again) from the start of the member's data: the header first.
    void Start() {
        keys_.Init(password_);
        Put(header_);
    }

    void Put(std::span<const std::uint8_t> plain) {
        piece_.assign(plain.begin(), plain.end());
        keys_.EncryptBuffer(piece_);
        writer_.WriteData(piece_);
    }

private:
    ZipWriter& writer_;
    const std::array<std::uint8_t, kEncryptionHeaderSize> header_;
    const std::string_view password_;
    unzip::decoders::ZipCryptoKeys keys_;
    std::vector<std::uint8_t> piece_;
};

std::uint32_t Crc(std::uint32_t crc, std::span<const std::uint8_t> block) {
    return Crc32(crc, block);
}

[[noreturn]] void Changed(const Member& member) {
    throw MkdistError(member.shownName + " changed while mkdist read it; build again");
}

} // namespace

std::uint32_t StreamedFileCrc(const Member& member, const InterruptedFn& interrupted) {
    FileBlocks blocks(member);
    std::uint32_t crc = 0;
    for (;;) {
        StopIfInterrupted(interrupted);
        const auto block = blocks.Next();
        if (block.empty()) {
            return crc;
        }
        crc = Crc(crc, block);
    }
}

void WriteStreamedMember(ZipWriter& writer, const Member& member, std::uint32_t crc,
                         std::string_view password, const InterruptedFn& interrupted,
                         const std::function<void(std::uint64_t)>& progress) {
    writer.BeginFile(member, crc);
    EncryptedData data(writer, member, crc, password);
    data.Start();
    // Stored, the data would take the header and the file's size; deflated
    // data that reaches as much can only end larger.
    const std::uint64_t storedSize = kEncryptionHeaderSize + member.size;
    bool smaller = true;
    {
        Deflater deflater;
        FileBlocks blocks(member);
        std::uint32_t check = 0;
        for (bool last = false; !last;) {
            StopIfInterrupted(interrupted);
            const auto block = blocks.Next();
            last = block.empty();
            check = Crc(check, block);
            deflater.Put(block, last, [&](std::span<const std::uint8_t> out) { data.Put(out); });
            progress(blocks.Done());
            if (writer.DataWritten() >= storedSize) {
                smaller = false;
                break;
            }
        }
        if (smaller && check != crc) {
            Changed(member);
        }
    }
    if (smaller) {
        writer.EndFile(kMethodDeflated);
        return;
    }
    writer.RestartData();
    data.Start();
    FileBlocks blocks(member);
    std::uint32_t check = 0;
    for (;;) {
        StopIfInterrupted(interrupted);
        const auto block = blocks.Next();
        if (block.empty()) {
            break;
        }
        check = Crc(check, block);
        data.Put(block);
        progress(blocks.Done());
    }
    if (check != crc) {
        Changed(member);
    }
    writer.EndFile(kMethodStored);
}

} // namespace mkdist
