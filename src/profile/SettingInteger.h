#pragma once
// An integer of the settings file, as the setup program reads its booleans.
// Header-only and portable: the distribution builder checks settings files by
// the same reading.
#include <cstdint>
#include <optional>
#include <string_view>

namespace setup {

// An integer as the settings file writes it: decimal with an optional sign,
// or hexadecimal when the text starts with "0x" or "0X" (no sign before it).
// Empty when the text is anything else or does not fit 32 bits (hexadecimal
// takes all 32 bits, so 0xFFFFFFFF is -1).
inline std::optional<std::int32_t> ParseSettingInteger(std::string_view text) {
    const auto digitValue = [](char c, int base) {
        int value = -1;
        if (c >= '0' && c <= '9') {
            value = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            value = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            value = c - 'A' + 10;
        }
        return value < base ? value : -1;
    };
    bool negative = false;
    bool hasSign = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        hasSign = true;
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Only a value that starts with the prefix is hexadecimal.
        if (hasSign) {
            return std::nullopt;
        }
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Decimal must fit a signed 32-bit value, hexadecimal an unsigned one.
    const std::int64_t limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
    std::int64_t value = 0;
    for (const char c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * base + digit;
        if (value > limit) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace setup
