#pragma once
// Settings files and what the system's profile reader gives for a key of
// each, checked against the real reader under Wine (English locale). Shared
// by the test of the program's own look-up and the comparison with the
// system's.
#include <string>
#include <vector>

namespace testing_support {

struct ProfileCase {
    const char* what;
    std::string file; // the bytes of the file
    const char* section;
    const char* key;
    std::string expected;
    // Where the program's reader gives a better answer than the system's
    // does under Wine, the reason; empty where both agree.
    const char* differs = "";
};

// Every byte of the upper half of CP1251 but its one unassigned position.
inline std::string UpperHalfBytes() {
    std::string bytes;
    for (int c = 0x80; c <= 0xFF; ++c) {
        if (c != 0x98) {
            bytes += static_cast<char>(c);
        }
    }
    return bytes;
}

inline std::vector<ProfileCase> ProfileCases() {
    const std::string v2046(2046, 'v');
    const std::string v2047(2047, 'v');
    const std::string v3000(3000, 'v');
    const std::string main = "[Main]\r\n";
    return {
        {"plain", main + "AutoRun=1\r\n", "Main", "AutoRun", "1"},
        {"letter case", "[main]\r\nautorun=1\r\n", "MAIN", "AUTORUN", "1"},
        {"missing key", main + "AutoRun=1\r\n", "Main", "Run", ""},
        {"missing section", main + "AutoRun=1\r\n", "Setup", "AutoRun", ""},
        // Sections.
        {"blanks around the header and its name", "  [ Main ] ; note\r\nAutoRun=1\r\n", "Main",
         "AutoRun", "1"},
        {"a name up to the last ]", "[Ma]in]\r\nA=1\r\n", "Ma]in", "A", "1"},
        {"not cut at the first ]", "[Ma]in]\r\nA=1\r\n", "Ma", "A", ""},
        {"an unclosed [ opens no section", main + "[Links\r\nA=1\r\n", "Main", "A", "1"},
        {"text before [ opens no section", "x[Main]\r\nA=1\r\n", "Main", "A", ""},
        {"a key of another section", main + "[Links]\r\nA=1\r\n", "Main", "A", ""},
        {"only the first section of a name", main + "A=1\r\n[Other]\r\n[Main]\r\nB=2\r\n", "Main",
         "B", ""},
        {"an empty first section hides the second", main + "\r\n[Main]\r\nA=1\r\n", "Main", "A",
         ""},
        // Keys and values.
        {"blanks around key and value", main + " \t AutoRun \t = \v 1 \f \r\n", "Main", "AutoRun",
         "1"},
        {"Ctrl-Z is a blank",
         main + "A\x1A=\x1A"
                "1\x1A\r\n",
         "Main", "A", "1"},
        {"other control characters stay",
         main + "A=\x01"
                "1\x1C\r\n",
         "Main", "A",
         "\x01"
         "1\x1C"},
        {"a no-break space stays",
         main + "A=\xA0"
                "1\xA0\r\n",
         "Main", "A",
         "\xA0"
         "1\xA0"},
        {"no comment lines", main + ";AutoRun=1\r\n", "Main", "AutoRun", ""},
        {"a ; starts a key like any character", main + ";AutoRun=1\r\n", "Main", ";AutoRun", "1"},
        {"no comments after a value", main + "A=1 ; note\r\n", "Main", "A", "1 ; note"},
        {"the first key wins", main + "AutoRun=1\r\nAutoRun=2\r\n", "Main", "AutoRun", "1"},
        {"the first key wins without =", main + "A\r\nA=1\r\n", "Main", "A", ""},
        {"the first key wins when empty", main + "A = \r\nA=1\r\n", "Main", "A", ""},
        {"split at the first =", main + "A = b = c\r\n", "Main", "A", "b = c"},
        {"blanks inside a key", main + "Auto Run=1\r\n", "Main", "Auto Run", "1"},
        {"blanks inside a key count", main + "Auto Run=1\r\n", "Main", "Auto  Run", ""},
        // Quotation marks.
        {"double quotes", main + "A=\"1\"\r\n", "Main", "A", "1"},
        {"single quotes", main + "A='1'\r\n", "Main", "A", "1"},
        {"quotes inside stay", main + "A=\" a \"\r\n", "Main", "A", " a "},
        {"quotes after the blanks", main + "A= \t\"a\"\t \r\n", "Main", "A", "a"},
        {"one pair only", main + "A=\"\"a\"\"\r\n", "Main", "A", "\"a\""},
        {"the outer pair", main + "A=\"a\"b\"\r\n", "Main", "A", "a\"b"},
        {"a last quote doubled", main + "A=\"1\"\"\r\n", "Main", "A", "1\""},
        {"an empty pair", main + "A=\"\"\r\n", "Main", "A", ""},
        {"a lone quote", main + "A=\"\r\n", "Main", "A", "\""},
        {"mixed marks stay", main + "A=\"1'\r\n", "Main", "A", "\"1'"},
        {"mixed marks stay, other way", main + "A='x\"\r\n", "Main", "A", "'x\""},
        {"an opening mark alone", main + "A=\"1\r\n", "Main", "A", "\"1"},
        {"a closing mark alone", main + "A=1\"\r\n", "Main", "A", "1\""},
        // Lines.
        {"lines ended by CR", "[Main]\rAutoRun=1\r", "Main", "AutoRun", "1"},
        {"lines ended by LF", "[Main]\nAutoRun=1\n", "Main", "AutoRun", "1"},
        {"lines ended by CR CR LF", "[Main]\r\r\nA=1\r\r\n", "Main", "A", "1"},
        {"no line end at the end", main + "A=1", "Main", "A", "1"},
        // Bytes and lengths.
        {"CP1251 bytes unchanged", main + "A=" + UpperHalfBytes() + "\r\n", "Main", "A",
         UpperHalfBytes()},
        {"cut to 2047", main + "A=" + v3000 + "\r\n", "Main", "A", v2047},
        {"blanks go before the cut", main + "A=  " + v2047 + "  \r\n", "Main", "A", v2047},
        {"a quote cut off keeps the other", main + "A=\"" + v3000 + "\"\r\n", "Main", "A", v2047},
        {"a closing quote within the limit", main + "A=" + v2046 + "\"\r\n", "Main", "A",
         v2046 + "\""},
        {"quotes go before the cut", main + "A=\"" + v2046 + "\"\r\n", "Main", "A", v2046},
        {"quotes around exactly 2047", main + "A=\"" + v2047 + "\"\r\n", "Main", "A", v2047,
         "Wine's reader drops the last character too when the value between the quotes is "
         "exactly 2047 long"},
        // Byte-order marks.
        {"UTF-8 mark", "\xEF\xBB\xBF" + main + "AutoRun=1\r\n", "Main", "AutoRun", "1"},
        {"UTF-8 mark, Cyrillic", "\xEF\xBB\xBF" + main + "A=\xD0\xAF\r\n", "Main", "A", "\xDF",
         "the system's reader converts to its own code page, which has no Cyrillic here"},
        {"UTF-16 mark",
         std::string("\xFF\xFE[\0M\0a\0i\0n\0]\0\r\0\n\0A\0=\0"
                     "1\0\r\0\n\0",
                     28),
         "Main", "A", "1"},
        {"UTF-16 mark, Cyrillic",
         std::string("\xFF\xFE[\0M\0a\0i\0n\0]\0\r\0\n\0A\0=\0\x2F\x04\r\0\n\0", 28), "Main", "A",
         "\xDF", "the system's reader converts to its own code page, which has no Cyrillic here"},
    };
}

} // namespace testing_support
