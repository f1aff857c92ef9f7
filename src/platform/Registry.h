#pragma once
// The system registry (Windows only). Key paths and values are CP1251 texts;
// key paths use "\" between their parts and may start with one. Nothing here
// throws: a key or value that cannot be opened, read or written gives an empty
// result or false.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class RegistryRoot {
    ClassesRoot,
    CurrentUser,
    LocalMachine,
};

// How a key is opened for reading. The default target's lookup asks for full
// access, as the setup always has; a system that refuses it (a user without
// administrator rights on HKEY_LOCAL_MACHINE) then yields no value at all.
enum class RegistryAccess {
    Read,
    Full,
};

// True when the key exists and can be opened for reading.
bool RegistryKeyExists(RegistryRoot root, std::string_view keyPath);

// The string value (REG_SZ, or REG_EXPAND_SZ left unexpanded) of an existing
// key; an empty value name reads the key's default value. Empty when the key
// cannot be opened with the access asked for, or the value is absent or not a
// string.
std::optional<std::string> ReadRegistryString(RegistryRoot root, std::string_view keyPath,
                                              std::string_view valueName,
                                              RegistryAccess access = RegistryAccess::Read);

// Creates the key with every missing parent and sets a string value of it; an
// empty value name sets the key's default value. True when the value was
// written.
bool WriteRegistryString(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                         std::string_view value);

// The same for a 32-bit number (REG_DWORD).
bool WriteRegistryDword(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                        std::uint32_t value);
// A REG_DWORD value of an existing key; empty when the key cannot be opened for
// reading, or the value is absent or of another type.
std::optional<std::uint32_t> ReadRegistryDword(RegistryRoot root, std::string_view keyPath,
                                               std::string_view valueName);

// Removes a key with all its subkeys and values. True when the key is gone
// afterwards (also when it never existed). An empty path (the root itself) is
// refused.
bool DeleteRegistryTree(RegistryRoot root, std::string_view keyPath);

} // namespace platform
