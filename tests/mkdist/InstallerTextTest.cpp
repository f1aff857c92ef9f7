// The texts beside setup.exe: UTF-8, UTF-16 or CP1251 in, CP1251 with CRLF
// out; and the settings file checked against what the setup program reads.
#include "InstallerText.h"

#include "SettingsCheck.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

using mkdist::CheckSettings;
using mkdist::TextProblem;
using mkdist::ToInstallerText;

std::string Bytes(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

std::string Ansi(std::u8string_view text) {
    return platform::Utf8ToCp1251(Bytes(text));
}

// UTF-16 in either byte order, with its byte-order mark unless told not to.
std::string Utf16(std::u16string_view text, bool bigEndian, bool mark = true) {
    std::string out;
    for (const char16_t c :
         (mark ? std::u16string(1, u'\uFEFF') : std::u16string()) + std::u16string(text)) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

TEST(MkdistInstallerText, Cp1251WithCrLfWhateverCameIn) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {Bytes(u8"Привет\nмир\n"), Ansi(u8"Привет\r\nмир\r\n")},    // UTF-8, LF
        {"\xEF\xBB\xBF" + Bytes(u8"Ёлка\r\n"), Ansi(u8"Ёлка\r\n")}, // with its BOM
        {Ansi(u8"Привет\nмир"), Ansi(u8"Привет\r\nмир")},           // CP1251 already
        {Ansi(u8"Лицензия\r\n\r\n"), Ansi(u8"Лицензия\r\n\r\n")},   // kept as it is
        {"old\rmac\r\nmixed\n", "old\r\nmac\r\nmixed\r\n"},         // every kind of end
        {Bytes(u8"— «кавычки» №5 €"), Ansi(u8"— «кавычки» №5 €")},  // signs CP1251 has
        {"", ""},
        // UTF-16 by its mark, in both byte orders.
        {Utf16(u"Привет\nмир №5", false), Ansi(u8"Привет\r\nмир №5")},
        {Utf16(u"Лицензия\r\n— «да»\r\n", true), Ansi(u8"Лицензия\r\n— «да»\r\n")},
        {Utf16(u"", false), ""},
    };
    for (const auto& c : cases) {
        const auto converted = ToInstallerText(c.in);
        ASSERT_TRUE(std::holds_alternative<std::string>(converted)) << c.in;
        EXPECT_EQ(std::get<std::string>(converted), c.out) << c.in;
    }
}

TEST(MkdistInstallerText, Utf8ThatCp1251CannotHoldNamesTheLine) {
    const struct {
        std::string in;
        const char* reason;
    } cases[] = {
        {Bytes(u8"Строка\nвторая 😀\nтретья\n"),
         "line 2 holds a character that code page 1251 cannot represent"},
        {Bytes(u8"日本"), "line 1 holds a character that code page 1251 cannot represent"},
        // Starts as UTF-8 by its mark, then a CP1251 byte.
        {"\xEF\xBB\xBFok\nbad \xCF\xF0\n", "line 2 is not UTF-8, though the file starts as UTF-8"},
        // UTF-16: a character outside CP1251 (a surrogate pair), and text
        // that is not UTF-16 after its mark.
        {Utf16(u"Строка\nвторая \U0001F600\n", false),
         "line 2 holds a character that code page 1251 cannot represent"},
        {Utf16(u"Ω", true), "line 1 holds a character that code page 1251 cannot represent"},
        {Utf16(u"ab", false) + "c",
         "it starts with the byte-order mark of UTF-16 but is not well-formed UTF-16"},
        {Utf16(u"a\xD800"
               u"b",
               true),
         "it starts with the byte-order mark of UTF-16 but is not well-formed UTF-16"},
        // UTF-16 without its mark is not taken for CP1251.
        {Utf16(u"one\ntwo", false, false),
         "line 1 holds a NUL character, which a text cannot hold (UTF-16 without its "
         "byte-order mark? save it as UTF-8 or with the mark)"},
    };
    for (const auto& c : cases) {
        const auto converted = ToInstallerText(c.in);
        const auto* problem = std::get_if<TextProblem>(&converted);
        ASSERT_NE(problem, nullptr) << c.reason;
        EXPECT_EQ(problem->reason, c.reason);
    }
}

TEST(MkdistSettingsCheck, AFileTheProgramReadsWhollyGivesNoWarning) {
    const std::string settings = "; distributor's settings\r\n"
                                 "[Main]\r\nInstallDir=%PROGRAMFILESDIR%\\QX4\r\nAutoRun=1\r\n"
                                 "SelectDialog=0\r\nfinalmessage = 0x0\r\n"
                                 "[LINKS]\r\nStartMenu=1\r\nDesktop=0\r\n"
                                 "[Setup]\r\nRun=0\r\nParams=" +
                                 Ansi(u8"/каталог") +
                                 "\r\n"
                                 "[ExcludeDir]\r\n1=TEACHER\r\n2=Extra\r\n3=" +
                                 Ansi(u8"Примеры") + "\r\n";
    const auto findings = CheckSettings(settings);
    EXPECT_TRUE(findings.warnings.empty());
    EXPECT_TRUE(CheckSettings("").warnings.empty());
    // What the program reads, for the checks against the product tree.
    EXPECT_EQ(findings.installDir, "%PROGRAMFILESDIR%\\QX4");
    std::vector<std::pair<int, std::string>> excluded;
    for (const auto& dir : findings.excludeDirs) {
        excluded.emplace_back(dir.line, dir.folder);
    }
    EXPECT_EQ(excluded, (std::vector<std::pair<int, std::string>>{
                            {14, "TEACHER"}, {15, "Extra"}, {16, Ansi(u8"Примеры")}}));
}

TEST(MkdistSettingsCheck, WhatTheProgramNeverReadsIsNamedWithItsLine) {
    const std::string settings = "Orphan=1\n"     // 1
                                 "[Main]\n"       // 2
                                 "AutoRun=1\n"    // 3
                                 "Autorun=0\n"    // 4
                                 "Colour=blue\n"  // 5
                                 "[Extras]\n"     // 6
                                 "Anything=1\n"   // 7
                                 "[ExcludeDir]\n" // 8
                                 "1=A\n"          // 9
                                 "2=\n"           // 10
                                 "3=C\n"          // 11
                                 "01=D\n"         // 12
                                 "21=E\n"         // 13
                                 "[" +
                                 Ansi(u8"Главная") +
                                 "]\n"       // 14
                                 "[main]\n"; // 15
    const auto warnings = CheckSettings(settings).warnings;
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "'Orphan=1' stands before any section and is never read"},
        {4, "key 'Autorun' of [Main] is given a second time; the one on line 3 is read"},
        {5, "unknown key 'Colour' in section [Main]"},
        {6, "unknown section [Extras]"},
        {11, "key '3' of [ExcludeDir] is never read: the list ends at key 2, which is missing or "
             "empty"},
        {12, "key '01' of [ExcludeDir] is never read: its keys are the numbers 1 to 20"},
        {13, "key '21' of [ExcludeDir] is never read: its keys are the numbers 1 to 20"},
        {14, Bytes(u8"unknown section [Главная]")},
        {15, "section [main] is given a second time (first on line 2); its keys here may not be "
             "read"},
    };
    ASSERT_EQ(warnings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(warnings[i].line, expected[i].first);
        EXPECT_EQ(warnings[i].text, expected[i].second);
    }
}

// The check reads a settings file by the setup program's own rules. Each
// case is one the program reads differently from a simple split at LF.
TEST(MkdistSettingsCheck, ReadsTheFileAsTheProgramDoes) {
    struct Case {
        const char* what;
        std::string settings;
        std::vector<std::pair<int, std::string>> expected;
    };
    const std::vector<Case> cases = {
        {"lines that end with CR alone",
         "[Main]\rAutoRun=1\rColour=blue\r",
         {{3, "unknown key 'Colour' in section [Main]"}}},
        {"an old editor's Ctrl-Z at the end", "[Main]\r\nAutoRun=1\r\n\x1A", {}},
        {"an ExcludeDir value of empty quotes ends the list",
         "[ExcludeDir]\n1=\"\"\n2=B\n",
         {{3, "key '2' of [ExcludeDir] is never read: the list ends at key 1, which is missing "
              "or empty"}}},
        {"a section header without its ] is a key line",
         "[Main\n",
         {{1, "'[Main' stands before any section and is never read"}}},
        {"a section is named up to its last ]", "[Main]]\n", {{1, "unknown section [Main]]"}}},
        {"notes after ; or # are passed over", "; made by mkdist\n[Main]\n# AutoRun=1\n", {}},
        {"booleans are integers: decimal, hexadecimal, quoted; not words, not nothing",
         "[Main]\nAutoRun=yes\nSelectDialog=\nFinalMessage=0x1\n[Links]\nstartmenu=-1\n"
         "Desktop=on\n[Setup]\nRun=\"1\"\nParams=yes\n[Main]\nAutoRun=maybe\n",
         {{2, "key 'AutoRun' of [Main] is 'yes', not an integer, and the setup program takes its "
              "default then; write 1 for on or 0 for off"},
          {3, "key 'SelectDialog' of [Main] is empty, not an integer, and the setup program "
              "takes its default then; write 1 for on or 0 for off"},
          {7, "key 'Desktop' of [Links] is 'on', not an integer, and the setup program takes its "
              "default then; write 1 for on or 0 for off"},
          {11, "section [Main] is given a second time (first on line 1); its keys here may not "
               "be read"}}},
    };
    for (const Case& c : cases) {
        const auto warnings = CheckSettings(c.settings).warnings;
        std::vector<std::pair<int, std::string>> got;
        for (const auto& w : warnings) {
            got.emplace_back(w.line, w.text);
        }
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

} // namespace
