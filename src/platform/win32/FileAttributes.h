#pragma once
// DOS attribute bits (Files.h) against the system's file attributes.
#include <cstdint>
#include <windows.h>

namespace platform {

// The bits a program may give a file: read-only, hidden, system, archive.
inline constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                             FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// The value to set for DOS attributes: FILE_ATTRIBUTE_NORMAL for none, since
// zero means "leave them as they are" where a handle's information is set.
inline DWORD SettableAttributes(std::uint32_t dosAttributes) {
    const DWORD value = dosAttributes & kSettableAttributes;
    return value != 0 ? value : FILE_ATTRIBUTE_NORMAL;
}

} // namespace platform
