#include "InstallerText.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <optional>

namespace mkdist {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its byte-order mark, as UTF-8; nothing when it is not
// well-formed (an odd number of bytes, a surrogate without its pair).
std::optional<std::string> Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::string utf8;
    utf8.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xDC00 && c <= 0xDFFF) {
            return std::nullopt;
        }
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 2 >= bytes.size()) {
                return std::nullopt;
            }
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) {
                return std::nullopt;
            }
            c = 0x10000 + ((c - 0xD800) << 10 | (low - 0xDC00));
            i += 2;
        }
        AppendUtf8(utf8, c);
    }
    return utf8;
}

int LineOf(std::string_view text, std::size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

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
    bool unicode = false;
    std::string fromUtf16;
    if (bytes.starts_with(kUtf8Bom)) {
        bytes.remove_prefix(kUtf8Bom.size());
        unicode = true;
    } else if (bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom)) {
        auto utf8 = Utf16ToUtf8(bytes.substr(2), bytes.starts_with(kUtf16BeBom));
        if (!utf8) {
            return TextProblem{"it starts with the byte-order mark of UTF-16 but is not "
                               "well-formed UTF-16"};
        }
        fromUtf16 = std::move(*utf8);
        bytes = fromUtf16;
        unicode = true;
    }
    // No text of the setup program holds one; UTF-16 without its mark (or
    // UTF-32) is full of them.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
        return TextProblem{"line " + std::to_string(LineOf(bytes, nul)) +
                           " holds a NUL character, which a text cannot hold (UTF-16 without "
                           "its byte-order mark? save it as UTF-8 or with the mark)"};
    }
    if (!unicode && !platform::IsUtf8(bytes)) {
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
