#pragma once
// One member made ready for the archive: the file read whole, its CRC-32,
// deflated (BufferDeflate.h; stored when deflating does not make it smaller),
// then encrypted behind its 12-byte header. Each worker thread owns a packer:
// the compressor keeps its tables between calls and must not be shared.
#include "BufferDeflate.h"
#include "ProductTree.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace mkdist {

// Deflate and stored, as the zip format numbers its methods.
inline constexpr std::uint16_t kMethodStored = 0;
inline constexpr std::uint16_t kMethodDeflated = 8;

// libdeflate's level 6: the knee of its size against its time on the
// benchmark tree (tools/mkdist/README.md has the figures).
inline constexpr int kCompressionLevel = 6;

struct PackedMember {
    std::uint32_t crc = 0;
    std::uint16_t method = kMethodStored;
    std::vector<std::uint8_t> data; // encryption header and encrypted data
};

class MemberPacker {
public:
    explicit MemberPacker(int level = kCompressionLevel);
    ~MemberPacker();
    MemberPacker(const MemberPacker&) = delete;
    MemberPacker& operator=(const MemberPacker&) = delete;

    // Raises MkdistError when the file cannot be read or is not the size the
    // scan found (it changed in the meantime).
    PackedMember Pack(const Member& member, std::string_view password);

    // The same for bytes at hand (the file's contents).
    PackedMember PackBytes(const Member& member, std::vector<std::uint8_t> bytes,
                           std::string_view password);

private:
    BufferDeflater deflater_;
};

} // namespace mkdist
