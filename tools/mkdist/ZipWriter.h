#pragma once
// Writes the archive: each member's local header and data as it comes, the
// central directory and the end record at the end. The layout is PKWARE's
// application note, without its 64-bit extensions (the installer reads none):
// no member, offset or size may reach 4 GB.
#include "MemberPacker.h"
#include "ProductTree.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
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
    // The central directory and the end record; then the file is closed.
    void Finish();

    // Bytes written so far.
    std::uint64_t Size() const { return offset_; }

private:
    void Add(const Member& member, std::uint16_t flags, std::uint16_t method, std::uint32_t crc,
             const std::uint8_t* data, std::size_t compressedSize);
    void Write(const void* data, std::size_t size);

    std::filesystem::path path_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    std::uint64_t offset_ = 0;
    std::string central_;
    std::size_t count_ = 0;
};

} // namespace mkdist
