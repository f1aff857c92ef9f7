#pragma once
// The component's file stream: a platform file opened by name (long file
// names, CP1251) and read or written through a TS_BufferStream.
//
// Open modes the component uses (platform/FileStream.h):
//   platform::kOpenCreate (0xFFFF)       create or truncate, for output files;
//   platform::kOpenRead | kShareDenyWrite (0x0020)  the archive, others may read;
//   platform::kOpenRead (0x0000)          a volume swapped in, without sharing.
#include "platform/FileStream.h"
#include "unzip/support/BufferStream.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace unzip_support_detail {
// Holds the file so that it is opened before, and closed after, the buffered
// stream over it.
struct OwnedFile {
    OwnedFile(std::string_view fileName, std::uint16_t mode) : file(fileName, mode) {}
    platform::FileStream file;
};
} // namespace unzip_support_detail

class TLFNFileStream : private unzip_support_detail::OwnedFile, public TS_BufferStream {
public:
    // Raises EFOpenError naming the file when it cannot be opened.
    TLFNFileStream(std::string_view fileName, std::uint16_t mode);
    // Pending writes are written before the file is closed.
    ~TLFNFileStream() override = default;

    platform::FileHandle Handle() const { return file.Handle(); }
    const std::string& FileName() const { return file.FileName(); }
    // The open file itself, for its modification time, and to date and mark
    // an output file before it is closed (after FlushBuffer).
    const platform::FileStream& File() const { return file; }
    platform::FileStream& File() { return file; }
};
