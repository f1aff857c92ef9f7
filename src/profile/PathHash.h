#pragma once
// A short, fixed-length name for a path, where the path itself cannot serve:
// it may be longer than a kernel object's or a registry key's name may be, and
// "\" may not stand in either.
#include <string>
#include <string_view>

namespace setup {

// The 64-bit FNV-1a hash of the path's CP1251 bytes in upper case, as 16
// upper-case hexadecimal digits: the same path in other letter case gives the
// same text. Two paths whose hashes meet share the name.
std::string UpperCasePathHash(std::string_view path);

} // namespace setup
