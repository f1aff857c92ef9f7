// Stored names: CP866 with "/" separators, and what the installer's component
// reads back from the stored bytes must be the file's own name; a name that
// would come back otherwise, or that Windows or the installer would not take,
// is refused with a reason.
#include "MemberName.h"

#include "platform/CodePage.h"
#include "unzip/directory/StoredName.h"

#include <gtest/gtest.h>

namespace {

using mkdist::MakeStoredName;
using mkdist::NameProblem;
using mkdist::StoredName;

std::string Bytes(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

std::vector<std::string> Path(std::initializer_list<std::u8string_view> components) {
    std::vector<std::string> path;
    for (auto c : components) {
        path.push_back(Bytes(c));
    }
    return path;
}

TEST(MkdistMemberName, StoredInCodePage866AsTheComponentReadsIt) {
    const struct {
        std::vector<std::string> path;
        bool directory;
        std::string oem; // the stored bytes
    } cases[] = {
        {Path({u8"readme.txt"}), false, "readme.txt"},
        {Path({u8"SYSTEM", u8"lib.dll"}), false, "SYSTEM/lib.dll"},
        {Path({u8"Документы", u8"Пример.txt"}), false,
         "\x84\xAE\xAA\xE3\xAC\xA5\xAD\xE2\xEB/\x8F\xE0\xA8\xAC\xA5\xE0.txt"},
        {Path({u8"ёлка № 1"}), false, "\xF1\xAB\xAA\xA0 \xFC 1"},
        {Path({u8"пустая", u8"папка"}), true, "\xAF\xE3\xE1\xE2\xA0\xEF/\xAF\xA0\xAF\xAA\xA0/"},
        {Path({u8"a b", u8".hidden"}), false, "a b/.hidden"},
        // "№" (CP1251 B9) is a sign of the name, not a superscript digit: no
        // device.
        {Path({u8"LPT№.txt"}), false, "LPT\xFC.txt"},
        {Path({u8"ports", u8"COM№"}), false, "ports/COM\xFC"},
    };
    for (const auto& c : cases) {
        const auto made = MakeStoredName(c.path, c.directory);
        const auto* stored = std::get_if<StoredName>(&made);
        ASSERT_NE(stored, nullptr) << c.oem;
        EXPECT_EQ(stored->oem, c.oem);
        // The component's reading of an unflagged name gives the CP1251 name,
        // with "\\".
        EXPECT_EQ(stored_name::Convert(stored->oem, 0), stored->ansi);
        std::string joined;
        for (const std::string& part : c.path) {
            joined += (joined.empty() ? "" : "\\") + part;
        }
        EXPECT_EQ(platform::Cp1251ToUtf8(stored->ansi), joined + (c.directory ? "\\" : ""));
    }
}

TEST(MkdistMemberName, NamesThatCannotBeStoredAreRefusedWithTheReason) {
    const struct {
        std::vector<std::string> path;
        const char* reason;
    } cases[] = {
        {Path({u8"docs", u8"日本.txt"}),
         "its name holds '日', which code page 1251 cannot represent"},
        {Path({u8"Ä.txt"}), "its name holds 'Ä', which code page 1251 cannot represent"},
        // Й decomposed, as some systems write names: И and a combining breve.
        {Path({u8"И\u0306.txt"}),
         "its name holds '\xCC\x86', which code page 1251 cannot represent"},
        {Path({u8"a—b.txt"}),
         "its name holds '—', which the installer's code page 866 cannot store"},
        {Path({u8"«x».txt"}),
         "its name holds '«', which the installer's code page 866 cannot store"},
        {Path({u8"Їжак", u8"ґанок.txt"}),
         "its name holds 'ґ', which the installer's code page 866 cannot store"},
        {{std::string("bad\xFFname")}, "its name holds the byte \\xFF, which is not UTF-8"},
        {Path({u8"a\\b.txt"}), "its name holds '\\', which Windows does not allow in names"},
        {Path({u8"c:d"}), "its name holds ':', which Windows does not allow in names"},
        {Path({u8"what?.txt"}), "its name holds '?', which Windows does not allow in names"},
        {Path({u8"x*"}), "its name holds '*', which Windows does not allow in names"},
        {Path({u8"tab\there"}), "its name holds a control character, which Windows does not allow"},
        {Path({u8"ends.", u8"a.txt"}), "its name ends in a dot or a blank, which Windows drops"},
        {Path({u8"blank "}), "its name ends in a dot or a blank, which Windows drops"},
        {Path({u8"docs", u8"nul.txt"}), "its name is a device name of Windows (such as CON, NUL "
                                        "or COM1), which the installer does not write"},
        {Path({u8"COM1"}), "its name is a device name of Windows (such as CON, NUL or COM1), "
                           "which the installer does not write"},
    };
    for (const auto& c : cases) {
        const auto made = MakeStoredName(c.path, false);
        const auto* problem = std::get_if<NameProblem>(&made);
        ASSERT_NE(problem, nullptr) << c.reason;
        EXPECT_EQ(problem->reason, c.reason);
    }
}

} // namespace
