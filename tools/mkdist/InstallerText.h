#pragma once
// The texts that go beside setup.exe (readme.txt, license.txt, setup.ini) as
// the setup program reads them: CP1251 with CRLF line ends. They may be given
// in UTF-8 (with or without its byte-order mark), in UTF-16 with its
// byte-order mark (either byte order), or already in CP1251. Without a mark,
// text that is well-formed UTF-8 is taken as UTF-8 and anything else as
// CP1251 (real Cyrillic CP1251 text is practically never well-formed UTF-8).
// A character CP1251 lacks, and a NUL character, are refused.
#include <string>
#include <string_view>
#include <variant>

namespace mkdist {

// Why a text cannot be converted, in words that follow the file's name.
struct TextProblem {
    std::string reason;
};

std::variant<std::string, TextProblem> ToInstallerText(std::string_view bytes);

} // namespace mkdist
