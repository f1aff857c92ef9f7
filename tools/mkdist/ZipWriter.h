#pragma once
// Writes the archive: each member's local header and data as it comes, the
// central directory and the end record at the end. The layout is PKWARE's
// application note, without its 64-bit extensions (the installer reads none):
// no member, offset or size may reach 4 GB.
//
// A member's data may also be written piece by piece (a file too large to be
// packed in memory): its local header goes first with the CRC-32, and the
// method and compressed size are filled in when the member ends.
#include "MemberPacker.h"
#include "ProductTree.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace mkdist {

class ZipWriter {
public:
    // Creates the file; raises MkdistError when it cannot.
    explicit ZipWriter(const std::filesystem::path& file);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void AddFolder(const Member& member);
    void AddFile(const Member& member, const PackedMember& packed);

    // A member written in pieces: BeginFile, then WriteData (the encryption
    // header and the encrypted data) as often as needed, then EndFile.
    // RestartData goes back to the start of the member's data, to write it
    // again in another method.
    void BeginFile(const Member& member, std::uint32_t crc);
    void WriteData(std::span<const std::uint8_t> data);
    void RestartData();
    void EndFile(std::uint16_t method);
    // Bytes of the current member's data written so far.
    std::uint64_t DataWritten() const { return offset_ - dataStart_; }

    // The central directory and the end record; then the file is closed.
    void Finish();

    // Bytes written so far.
    std::uint64_t Size() const { return offset_; }

private:
    void Begin(const Member& member, std::uint16_t flags, std::uint16_t method, std::uint32_t crc,
               std::uint64_t compressedSize);
    void End(std::uint16_t method);
    void Write(const void* data, std::size_t size);
    void Seek(std::uint64_t offset);

    // The member being written.
    struct Current {
        const Member* member = nullptr;
        std::uint16_t flags = 0;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint64_t compressedSize = 0; // as the local header has it
        std::uint64_t localOffset = 0;
    };

    std::filesystem::path path_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    std::uint64_t offset_ = 0;
    std::uint64_t end_ = 0; // the file's length: past offset_ after a restart
    std::uint64_t dataStart_ = 0;
    Current current_;
    std::string central_;
    std::size_t count_ = 0;
};

} // namespace mkdist
