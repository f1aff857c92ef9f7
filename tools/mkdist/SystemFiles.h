#pragma once
// What mkdist asks of the system about files beyond the standard library:
// opening a file by its path (UTF-16 on Windows, where fopen would take the
// ANSI code page), 64-bit seeking and truncating, links seen and removed as
// themselves (the standard library on Windows knows no junctions), and a file
// time in the local DOS form. Implemented in posix/ and win32/.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

namespace mkdist {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// fopen by path; empty, with errno set, when it cannot be opened. mode is
// fopen's ("rb", "wb").
FilePtr OpenFile(const std::filesystem::path& path, const char* mode);

// Moves the position of file to offset from its start; false on failure
// (errno set).
bool SeekFile(std::FILE* file, std::uint64_t offset);

// Writes out what is buffered and cuts the file to size; false on failure
// (errno set).
bool TruncateFile(std::FILE* file, std::uint64_t size);

// Whether path is a link itself, not what it leads to: a symbolic link, and
// on Windows also a junction or any other reparse point.
bool IsLink(const std::filesystem::path& path);

// Removes the link at path itself, never anything it leads to; false when
// path is not a link or the link cannot be removed alone.
bool RemoveLinkItself(const std::filesystem::path& path);

// The DOS date and time of a moment in local time; empty outside 1980..2107.
std::optional<std::uint32_t> LocalDosDateTime(std::time_t time);

} // namespace mkdist
