#include "profile/PathHash.h"

#include "platform/TextCase.h"

#include <cstdint>

namespace setup {

std::string UpperCasePathHash(std::string_view path) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (const char c : platform::UpperCaseCp1251(path)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3u;
    }
    // Digits by hand: the printf family would link a formatter of every kind
    // into the programs.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int shift = 60; shift >= 0; shift -= 4) {
        text += kDigits[(hash >> shift) & 0xF];
    }
    return text;
}

} // namespace setup
