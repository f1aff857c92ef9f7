#pragma once
// A stream over an operating-system file. The file name is CP1251, with "\" as
// the separator; it is converted at the system boundary (UTF-16 on Windows,
// UTF-8 with "/" elsewhere).
#include "platform/Stream.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

#ifdef _WIN32
using FileHandle = void*; // HANDLE
#else
using FileHandle = int; // file descriptor
#endif

// Open modes: one access mode or'ed with one sharing mode, or kOpenCreate.
// The sharing mode says what other openers of the file are denied while it is
// open; it is enforced on Windows and has no effect elsewhere.
inline constexpr std::uint16_t kOpenRead = 0x0000;
inline constexpr std::uint16_t kOpenWrite = 0x0001;
inline constexpr std::uint16_t kOpenReadWrite = 0x0002;
inline constexpr std::uint16_t kShareCompat = 0x0000; // no sharing, as kShareExclusive
inline constexpr std::uint16_t kShareExclusive = 0x0010;
inline constexpr std::uint16_t kShareDenyWrite = 0x0020;
inline constexpr std::uint16_t kShareDenyRead = 0x0030;
inline constexpr std::uint16_t kShareDenyNone = 0x0040;
// Creates the file, or truncates an existing one, for reading and writing;
// others may read it while it is open.
inline constexpr std::uint16_t kOpenCreate = 0xFFFF;

class FileStream : public Stream {
public:
    // Opens or creates the file; raises EFOpenError naming the file, with the
    // system's words for the cause, when that fails. A file without write permission (the read-only
    // attribute) cannot be opened for writing or created over, on every platform.
    FileStream(std::string_view fileName, std::uint16_t mode);
    ~FileStream() override;

    std::int32_t Read(void* buffer, std::int32_t count) override;
    std::int32_t Write(const void* buffer, std::int32_t count) override;
    std::int64_t Seek(std::int64_t offset, int origin) override;
    std::int64_t Size() override;

    FileHandle Handle() const { return handle_; }
    const std::string& FileName() const { return fileName_; }
    // The system's words for why the last write that fell short did so (a
    // full disk, a lost network); empty while every write has succeeded.
    const std::string& WriteFailure() const { return writeFailure_; }

    // The file's last-write time, as in Files.h; empty when it cannot be read.
    std::optional<std::uint32_t> DosDateTime() const;
    std::optional<std::int64_t> TimeStamp() const;

    // Set through the open file, so that writing, dating and marking a file
    // take one open. The stream must have been opened for writing (on Windows
    // a handle opened for reading may not change them). Both remain possible
    // after the read-only bit is set: the permission is checked when a file is
    // opened, not on a file already open. False on failure; neither throws.
    //
    // The last-write time from a DOS date and time in local time, as in
    // Files.h. Bytes written afterwards would move it again.
    bool SetDosDateTime(std::uint32_t dosDateTime);
    // The read-only, hidden, system and archive bits, as SetFileAttrs sets
    // them by path (other bits ignored; elsewhere than on Windows only
    // read-only counts).
    bool SetAttrs(std::uint32_t attributes);

private:
    std::string fileName_;
    FileHandle handle_;
    std::string writeFailure_;
};

} // namespace platform
