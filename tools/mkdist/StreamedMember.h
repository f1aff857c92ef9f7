#pragma once
// A file too large to be packed in memory, packed in a stream: its CRC-32 is
// found by a first reading (the encryption header in front of the data
// depends on it), then the file is deflated block by block with zlib,
// encrypted and written straight into the archive. Memory stays at a few
// blocks whatever the file's size. When deflating does not make the file
// smaller it is written again, stored, over what was written.
//
// libdeflate, which packs the other files, compresses whole buffers only;
// zlib deflates in a stream. Both give raw deflate data.
#include "MkdistError.h"
#include "ProductTree.h"
#include "ZipWriter.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace mkdist {

// Files larger than this are packed in a stream; the others whole, in memory
// (MemberPacker), at most kPackingMemoryBudget of them at once.
inline constexpr std::uint64_t kWholeFileLimit = 64u << 20;

// The file's CRC-32, read block by block. Raises MkdistError when it cannot
// be read or is not the size the scan found.
std::uint32_t StreamedFileCrc(const Member& member, const InterruptedFn& interrupted);

// Writes the member with the CRC-32 found before; raises MkdistError when the
// file reads differently this time (it changed). progress gets the bytes of
// the file read so far.
void WriteStreamedMember(ZipWriter& writer, const Member& member, std::uint32_t crc,
                         std::string_view password, const InterruptedFn& interrupted,
                         const std::function<void(std::uint64_t)>& progress);

} // namespace mkdist
