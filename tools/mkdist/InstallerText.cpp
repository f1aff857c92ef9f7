#include "InstallerText.h"

#include "platform/CodePage.h"

namespace mkdist {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// LF, CR LF and a lone CR each become CR LF.
std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::variant<std::string, TextProblem> ToInstallerText(std::string_view bytes) {
    const bool bom = bytes.starts_with(kUtf8Bom);
    if (bom) {
        bytes.remove_prefix(kUtf8Bom.size());
    }
    if (!bom && !platform::IsUtf8(bytes)) {
        return WithCrLf(bytes);
    }
    if (auto ansi = platform::Utf8ToCp1251Exact(bytes)) {
        return WithCrLf(*ansi);
    }
    // Name the first line that cannot be converted.
    int line = 1;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = bytes.find('\n', start);
        const std::string_view text = bytes.substr(start, end - start);
        if (!platform::Utf8ToCp1251Exact(text)) {
            return TextProblem{"line " + std::to_string(line) +
                               (platform::IsUtf8(text)
                                    ? " holds a character that code page 1251 cannot represent"
                                    : " is not UTF-8, though the file starts as UTF-8")};
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
        ++line;
    }
    return TextProblem{"it cannot be converted to code page 1251"};
}

} // namespace mkdist
