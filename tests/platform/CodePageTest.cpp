#include "platform/CodePage.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using platform::Cp1251ToCp866;
using platform::Cp1251ToUtf16;
using platform::Cp1251ToUtf8;
using platform::Cp866ToCp1251;
using platform::Utf16ToCp1251;
using platform::Utf16ToCp1251Exact;
using platform::Utf8ToCp1251;
using platform::Utf8ToCp1251Exact;

// The compiler's own UTF-8 and UTF-16 literals are the reference the tables are
// checked against.
std::string Bytes(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

std::string Range(int first, int last) {
    std::string out;
    for (int b = first; b <= last; ++b) {
        out += static_cast<char>(b);
    }
    return out;
}

constexpr std::u8string_view kUpper8 = u8"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
constexpr std::u8string_view kLower8 = u8"абвгдежзийклмнопрстуфхцчшщъыьэюя";
constexpr std::u16string_view kUpper16 = u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
constexpr std::u16string_view kLower16 = u"абвгдежзийклмнопрстуфхцчшщъыьэюя";

TEST(CodePage, EveryCyrillicLetterOfBothCasesConvertsBothWays) {
    const std::string upper = Range(0xC0, 0xDF);
    const std::string lower = Range(0xE0, 0xFF);
    EXPECT_EQ(Cp1251ToUtf16(upper), kUpper16);
    EXPECT_EQ(Cp1251ToUtf16(lower), kLower16);
    EXPECT_EQ(Utf16ToCp1251(kUpper16), upper);
    EXPECT_EQ(Utf16ToCp1251(kLower16), lower);
    EXPECT_EQ(Cp1251ToUtf8(upper), Bytes(kUpper8));
    EXPECT_EQ(Cp1251ToUtf8(lower), Bytes(kLower8));
    EXPECT_EQ(Utf8ToCp1251(Bytes(kUpper8)), upper);
    EXPECT_EQ(Utf8ToCp1251(Bytes(kLower8)), lower);
}

TEST(CodePage, SignsOutsideTheLetterBlock) {
    struct Case {
        unsigned char byte;
        std::u16string_view utf16;
        std::u8string_view utf8;
    };
    const Case cases[] = {
        {0xA8, u"Ё", u8"Ё"},           {0xB8, u"ё", u8"ё"}, {0xB9, u"№", u8"№"},
        {0x88, u"€", u8"€"},           {0x96, u"–", u8"–"}, {0x97, u"—", u8"—"},
        {0xAB, u"«", u8"«"},           {0xBB, u"»", u8"»"}, {0xA5, u"Ґ", u8"Ґ"},
        {0xB2, u"І", u8"І"},           {0xAF, u"Ї", u8"Ї"}, {0x80, u"Ђ", u8"Ђ"},
        {0xA0, u"\u00A0", u8"\u00A0"}, {0x41, u"A", u8"A"},
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(Cp1251ToUtf16(byte), c.utf16) << int(c.byte);
        EXPECT_EQ(Utf16ToCp1251(c.utf16), byte) << int(c.byte);
        EXPECT_EQ(Cp1251ToUtf8(byte), Bytes(c.utf8)) << int(c.byte);
        EXPECT_EQ(Utf8ToCp1251(Bytes(c.utf8)), byte) << int(c.byte);
    }
}

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    const std::string all = Range(0x00, 0xFF);
    EXPECT_EQ(Cp1251ToUtf16(all).size(), 256u);
    EXPECT_EQ(Utf16ToCp1251(Cp1251ToUtf16(all)), all);
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(CodePage, CharactersCp1251LacksBecomeOneQuestionMarkEach) {
    EXPECT_EQ(Utf16ToCp1251(u"a日b"), "a?b");
    EXPECT_EQ(Utf16ToCp1251(u"a😀b"), "a?b"); // a surrogate pair is one character
    EXPECT_EQ(Utf16ToCp1251(std::u16string(u"a\xD800"
                                           u"b")),
              "a?b");
    EXPECT_EQ(Utf16ToCp1251(std::u16string(u"a\xDC00")), "a?");
    EXPECT_EQ(Utf8ToCp1251(Bytes(u8"a日b😀")), "a?b?");
    EXPECT_EQ(Utf8ToCp1251(Bytes(u8"Ä")), "?");
}

TEST(CodePage, MalformedUtf8BecomesQuestionMarks) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"\xC3", "?"}, // truncated at the end
        {"\xD0"
         "A",
         "?A"}, // lead byte without its continuation
        {"\xE2\x82"
         "A",
         "?A"}, // truncated three-byte sequence
        {"\x80"
         "A",
         "?A"},                       // stray continuation byte
        {"\xC0\xAF", "??"},           // overlong '/'
        {"\xE0\x80\xAF", "???"},      // overlong '/' in three bytes
        {"\xED\xA0\x80", "???"},      // UTF-16 surrogate
        {"\xF4\x90\x80\x80", "????"}, // above U+10FFFF
        {"\xFF\xFE", "??"},           // never valid in UTF-8
        {"\xF0\x9F\x98", "?"},        // truncated four-byte sequence
        {"\xD0\x81\xD1", "\xA8?"},    // "Ё" then a cut-off character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp1251(c.input), c.expected) << c.input;
    }
}

TEST(CodePage, OemLettersAndSignsMapExactly) {
    // CP866: А..Я at 80..9F, а..п at A0..AF, р..я at E0..EF, Ё ё at F0 F1.
    const std::string oem = Range(0x80, 0xAF) + Range(0xE0, 0xEF) + "\xF0\xF1\xFC\xF8\xFF";
    const std::string ansi = Cp866ToCp1251(oem);
    ASSERT_EQ(ansi.size(), oem.size());
    EXPECT_EQ(Cp1251ToUtf8(ansi), Bytes(kUpper8) + Bytes(kLower8) + Bytes(u8"Ёё№°\u00A0"));
}

TEST(CodePage, OemBoxDrawingBecomesLookAlikesKeepingTheLength) {
    struct Case {
        unsigned char oem;
        char ansi;
    };
    const Case cases[] = {
        {0xB3, '|'}, {0xBA, '|'}, // │ ║
        {0xC4, '-'}, {0xCD, '='}, // ─ ═
        {0xDA, '+'}, {0xBF, '+'}, {0xC0, '+'}, {0xD9, '+'}, {0xC5, '+'}, {0xCE, '+'},
        {0xC9, '+'}, {0xB4, '+'}, {0xC3, '+'}, {0xC2, '+'}, {0xC1, '+'}, // ┌ ┐ └ ┘ ┼ ╬ ╔ ┤ ├ ┬ ┴
        {0xB0, '#'}, {0xB1, '#'}, {0xB2, '#'}, {0xDB, '#'}, {0xDF, '#'}, // ░ ▒ ▓ █ ▀
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp866ToCp1251(std::string(1, static_cast<char>(c.oem))), std::string(1, c.ansi))
            << int(c.oem);
    }
    // Every byte from B0 to DF is a graphic sign and becomes plain ASCII.
    const std::string box = Cp866ToCp1251(Range(0xB0, 0xDF));
    ASSERT_EQ(box.size(), 48u);
    for (char c : box) {
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    }
}

TEST(CodePage, OemConversionLeavesAsciiAndWorksInPlace) {
    const std::string ascii = Range(0x00, 0x7F);
    EXPECT_EQ(Cp866ToCp1251(ascii), ascii);
    std::string name = "DIR\\\x8F\xE0\xA8\xAC\xA5\xE0.TXT"; // "Пример"
    platform::Cp866ToCp1251InPlace(name);
    EXPECT_EQ(Cp1251ToUtf8(name), Bytes(u8"DIR\\Пример.TXT"));
}

TEST(CodePage, ExactUtf8ConversionRefusesWhatCp1251Lacks) {
    struct Case {
        std::u8string_view utf8;
        bool representable;
    };
    const Case cases[] = {
        {u8"readme.txt", true}, {u8"Пример Ёё №—«»€", true},
        {u8"why?", true},       {u8"", true},
        {u8"日本.txt", false},  {u8"café", false}, // a combining accent
        {u8"Й", false},         {u8"Ä", false},    // Й decomposed; Latin-1
        {u8"smile😀", false},
    };
    for (const Case& c : cases) {
        const auto converted = Utf8ToCp1251Exact(Bytes(c.utf8));
        ASSERT_EQ(converted.has_value(), c.representable) << Bytes(c.utf8);
        if (converted) {
            EXPECT_EQ(*converted, Utf8ToCp1251(Bytes(c.utf8)));
        }
    }
    for (const char* malformed : {"\xC3", "a\x80", "\xED\xA0\x80", "\xCF\xF0\xE8"}) {
        EXPECT_FALSE(Utf8ToCp1251Exact(malformed)) << malformed;
        EXPECT_FALSE(platform::IsUtf8(malformed)) << malformed;
    }
    EXPECT_TRUE(platform::IsUtf8(Bytes(u8"日本 Пример 😀")));
    EXPECT_TRUE(platform::IsUtf8(""));
}

// A path the system gives must come through unchanged to be opened again: a
// "?" in place of a character would name another file, or none.
TEST(CodePage, ExactUtf16ConversionRefusesWhatCp1251Lacks) {
    struct Case {
        std::u16string_view utf16;
        bool representable;
    };
    const Case cases[] = {
        {u"C:\\Users\\Ivan\\setup.exe", true},
        {u"C:\\Пользователи\\Ёжик №1 «дистрибутив»", true},
        {u"why?", true},
        {u"", true},
        {u"C:\\Users\\Müller", false},
        {u"C:\\Users\\Әлия", false}, // a Kazakh letter
        {u"C:\\Users\\Қазақстан", false},
        {u"日本", false},
        {u"smile😀", false},
        {std::u16string_view(u"a\xD800", 2), false}, // a lone surrogate
    };
    for (const Case& c : cases) {
        const auto converted = Utf16ToCp1251Exact(c.utf16);
        ASSERT_EQ(converted.has_value(), c.representable) << Utf16ToCp1251(c.utf16);
        if (converted) {
            EXPECT_EQ(*converted, Utf16ToCp1251(c.utf16));
            EXPECT_EQ(Cp1251ToUtf16(*converted), c.utf16);
        }
    }
}

TEST(CodePage, AnsiToOemIsTheWayBackForLettersAndSharedSigns) {
    // CP866: А..Я at 80..9F, а..п at A0..AF, р..я at E0..EF, then Ё ё Є є Ї ї
    // Ў ў ° at F0..F8, the middle dot at FA, № at FC, ¤ at FD, NBSP at FF.
    const std::string ansi =
        Range(0x20, 0x7F) + Range(0xC0, 0xFF) + Utf8ToCp1251(Bytes(u8"ЁёЄєЇїЎў°·№¤\u00A0"));
    const std::string oem = Range(0x20, 0x7F) + Range(0x80, 0xAF) + Range(0xE0, 0xEF) +
                            "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xFA\xFC\xFD\xFF";
    EXPECT_EQ(Cp1251ToCp866(ansi), oem);
    EXPECT_EQ(Cp866ToCp1251(oem), ansi);
}

TEST(CodePage, AnsiToOemRefusesEverySignOem866Lacks) {
    // Every CP1251 byte either comes back through the OEM table unchanged or is
    // refused: none may turn into a different character on the way.
    int refused = 0;
    for (int byte = 0; byte <= 0xFF; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        if (const auto oem = Cp1251ToCp866(one)) {
            EXPECT_EQ(Cp866ToCp1251(*oem), one) << byte;
        } else {
            ++refused;
        }
    }
    EXPECT_EQ(refused, 128 - 64 - 13);
    for (std::u8string_view sign :
         {u8"—", u8"–", u8"«", u8"»", u8"€", u8"Ђ", u8"І", u8"ґ", u8"‚", u8"™", u8"\u0098"}) {
        EXPECT_FALSE(Cp1251ToCp866("a" + Utf8ToCp1251(Bytes(sign)))) << Bytes(sign);
    }
}

} // namespace
