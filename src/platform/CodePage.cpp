#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {

namespace {

// CP1251 bytes 0x80..0xBF as UTF-16. 0x98 is unassigned in the code page; it is
// carried as U+0098 so that every byte survives a round trip through UTF-16.
// Bytes 0xC0..0xFF are the contiguous block U+0410..U+044F (А..я) and below 0x80
// the code page is ASCII, so neither needs a table.
constexpr std::array<char16_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

constexpr char16_t kCyrillicCapitalA = 0x0410;
constexpr char16_t kCyrillicSmallYa = 0x044F;

struct ReverseEntry {
    char16_t code;
    unsigned char byte;
};

// kCp1251High inverted and sorted by code point, for a binary search.
constexpr std::array<ReverseEntry, 64> kCp1251Reverse = [] {
    std::array<ReverseEntry, 64> entries{};
    for (std::size_t i = 0; i < kCp1251High.size(); ++i) {
        entries[i] = {kCp1251High[i], static_cast<unsigned char>(0x80 + i)};
    }
    std::sort(entries.begin(), entries.end(),
              [](const ReverseEntry& a, const ReverseEntry& b) { return a.code < b.code; });
    return entries;
}();

char16_t Cp1251ToCodePoint(unsigned char byte) {
    if (byte < 0x80) {
        return byte;
    }
    if (byte >= 0xC0) {
        return static_cast<char16_t>(kCyrillicCapitalA + (byte - 0xC0));
    }
    return kCp1251High[byte - 0x80];
}

char CodePointToCp1251(char32_t code) {
    if (code < 0x80) {
        return static_cast<char>(code);
    }
    if (code >= kCyrillicCapitalA && code <= kCyrillicSmallYa) {
        return static_cast<char>(0xC0 + (code - kCyrillicCapitalA));
    }
    auto it = std::lower_bound(
        kCp1251Reverse.begin(), kCp1251Reverse.end(), code,
        [](const ReverseEntry& entry, char32_t value) { return entry.code < value; });
    if (it != kCp1251Reverse.end() && it->code == code) {
        return static_cast<char>(it->byte);
    }
    return '?';
}

// CP866 bytes 0x80..0xFF as CP1251 bytes. The letters and the few signs both
// code pages share map exactly; box-drawing characters, shades and blocks,
// which CP1251 lacks, become the ASCII character that looks most like them:
// vertical lines '|', single horizontal lines '-', double horizontal lines '=',
// corners, tees and crossings '+', shades and blocks '#'.
constexpr std::array<unsigned char, 128> kCp866ToCp1251 = {
    // 80..AF: А..Я, а..п
    0xC0,
    0xC1,
    0xC2,
    0xC3,
    0xC4,
    0xC5,
    0xC6,
    0xC7,
    0xC8,
    0xC9,
    0xCA,
    0xCB,
    0xCC,
    0xCD,
    0xCE,
    0xCF,
    0xD0,
    0xD1,
    0xD2,
    0xD3,
    0xD4,
    0xD5,
    0xD6,
    0xD7,
    0xD8,
    0xD9,
    0xDA,
    0xDB,
    0xDC,
    0xDD,
    0xDE,
    0xDF,
    0xE0,
    0xE1,
    0xE2,
    0xE3,
    0xE4,
    0xE5,
    0xE6,
    0xE7,
    0xE8,
    0xE9,
    0xEA,
    0xEB,
    0xEC,
    0xED,
    0xEE,
    0xEF,
    // B0 ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    '#',
    '#',
    '#',
    '|',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '|',
    '+',
    '+',
    '+',
    '+',
    '+',
    // C0 └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    '+',
    '+',
    '+',
    '+',
    '-',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '=',
    '+',
    '+',
    // D0 ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '#',
    '#',
    '#',
    '#',
    '#',
    // E0..EF: р..я
    0xF0,
    0xF1,
    0xF2,
    0xF3,
    0xF4,
    0xF5,
    0xF6,
    0xF7,
    0xF8,
    0xF9,
    0xFA,
    0xFB,
    0xFC,
    0xFD,
    0xFE,
    0xFF,
    // F0 Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ NBSP
    0xA8,
    0xB8,
    0xAA,
    0xBA,
    0xAF,
    0xBF,
    0xA1,
    0xA2,
    0xB0,
    0xB7,
    0xB7,
    'v',
    0xB9,
    0xA4,
    '#',
    0xA0,
};

// CP1251 bytes 0x80..0xFF as CP866 bytes; 0 where CP866 has no such character.
// The letters А..п and р..я lie in two blocks of CP866 (80..AF, E0..EF); of the
// signs only those in CP866's last row (F0..FF) have a counterpart. The middle
// dot B7 goes to FA, the CP866 middle dot, not to its bullet operator F9.
// clang-format off
constexpr std::array<unsigned char, 128> kCp1251ToCp866 = {
    // 80..BF: Ђ Ѓ ‚ ѓ „ … † ‡ € ‰ Љ ‹ Њ Ќ Ћ Џ, ђ ‘ ’ “ ” • – — ˜ ™ љ › њ ќ ћ џ
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    // A0 NBSP Ў ў Ј ¤ Ґ ¦ § Ё © Є « ¬ SHY ® Ї
    0xFF, 0xF6, 0xF7, 0,    0xFD, 0,    0,    0,    0xF0, 0,    0xF2, 0,    0,    0,    0,    0xF4,
    // B0 ° ± І і ґ µ ¶ · ё № є » ј Ѕ ѕ ї
    0xF8, 0,    0,    0,    0,    0,    0,    0xFA, 0xF1, 0xFC, 0xF3, 0,    0,    0,    0,    0xF5,
    // C0..DF: А..Я
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F,
    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F,
    // E0..EF: а..п
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,
    // F0..FF: р..я
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
};
// clang-format on

// One code point decoded from UTF-8, or none when the bytes at the start of the
// text are malformed; `length` is how many bytes were used either way. A
// malformed sequence uses the longest prefix that could still have begun a
// valid one (at least one byte), so that one '?' stands for it.
struct Decoded {
    bool valid;
    char32_t code;
    std::size_t length;
};

Decoded DecodeUtf8(std::string_view text) {
    auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) {
        return {true, b0, 1};
    }
    std::size_t needed;
    char32_t code;
    // The allowed range of the second byte excludes overlong forms, surrogates
    // and code points above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        needed = 1;
        code = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        needed = 2;
        code = b0 & 0x0F;
        if (b0 == 0xE0) {
            low = 0xA0;
        } else if (b0 == 0xED) {
            high = 0x9F;
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        needed = 3;
        code = b0 & 0x07;
        if (b0 == 0xF0) {
            low = 0x90;
        } else if (b0 == 0xF4) {
            high = 0x8F;
        }
    } else {
        return {false, 0, 1};
    }
    std::size_t i = 1;
    for (; i <= needed; ++i) {
        if (i >= text.size()) {
            return {false, 0, i};
        }
        auto b = static_cast<unsigned char>(text[i]);
        if (b < low || b > high) {
            return {false, 0, i};
        }
        low = 0x80;
        high = 0xBF;
        code = (code << 6) | (b & 0x3F);
    }
    return {true, code, i};
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

} // namespace

std::u16string Cp1251ToUtf16(std::string_view text) {
    std::u16string out(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[i] = Cp1251ToCodePoint(static_cast<unsigned char>(text[i]));
    }
    return out;
}

std::string Utf16ToCp1251(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (IsSurrogate(unit)) {
            // A pair is one character outside CP1251; a lone half is one bad unit.
            if (unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                text[i + 1] <= 0xDFFF) {
                ++i;
            }
            out += '?';
        } else {
            out += CodePointToCp1251(unit);
        }
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        AppendUtf8(out, Cp1251ToCodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Utf8ToCp1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        Decoded d = DecodeUtf8(text);
        out += d.valid ? CodePointToCp1251(d.code) : '?';
        text.remove_prefix(d.length);
    }
    return out;
}

std::optional<std::string> Utf16ToCp1251Exact(std::u16string_view text) {
    // Every byte converts to a character of its own, so the text came through
    // unchanged exactly when it comes back from its bytes.
    std::string out = Utf16ToCp1251(text);
    if (Cp1251ToUtf16(out) != text) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> Utf8ToCp1251Exact(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Decoded d = DecodeUtf8(text);
        // CodePointToCp1251 gives '?' for a character it lacks; a '?' that
        // was typed stays.
        const char c = d.valid ? CodePointToCp1251(d.code) : '?';
        if (!d.valid || (c == '?' && d.code != U'?')) {
            return std::nullopt;
        }
        out += c;
        text.remove_prefix(d.length);
    }
    return out;
}

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const Decoded d = DecodeUtf8(text);
        if (!d.valid) {
            return false;
        }
        text.remove_prefix(d.length);
    }
    return true;
}

std::string Cp866ToCp1251(std::string_view text) {
    std::string out(text);
    Cp866ToCp1251InPlace(out);
    return out;
}

void Cp866ToCp1251InPlace(std::string& text) {
    for (char& c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            c = static_cast<char>(kCp866ToCp1251[byte - 0x80]);
        }
    }
}

std::optional<std::string> Cp1251ToCp866(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const unsigned char oem = kCp1251ToCp866[byte - 0x80];
            if (oem == 0) {
                return std::nullopt;
            }
            c = static_cast<char>(oem);
        }
    }
    return out;
}

} // namespace platform
