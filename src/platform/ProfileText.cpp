#include "platform/ProfileText.h"

#include "platform/CodePage.h"
#include "platform/TextCase.h"

#include <optional>

namespace platform {

namespace {

// Ctrl-Z counts as a blank: old editors ended text files with it.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x1A;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The file's text as CP1251.
std::string TextOf(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return Utf8ToCp1251(bytes.substr(3));
    }
    if (bytes.starts_with("\xFF\xFE")) {
        std::u16string wide;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            wide += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8);
        }
        return Utf16ToCp1251(wide);
    }
    return std::string(bytes);
}

// The name of the section a line opens, if it opens one.
std::optional<std::string_view> SectionName(std::string_view line) {
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    const auto close = line.rfind(']');
    if (close == 0 || close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trimmed(line.substr(1, close - 1));
}

std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value.remove_prefix(1);
        value.remove_suffix(1);
    }
    return value;
}

} // namespace

std::string ProfileValue(std::string_view fileBytes, std::string_view section,
                         std::string_view key) {
    const std::string text = TextOf(fileBytes);
    std::string_view rest = text;
    section = Trimmed(section);
    // Lines before the first section header belong to a section without a
    // name. Once the first section of the name asked for ends, nothing later
    // counts.
    bool inSection = section.empty();
    while (!rest.empty()) {
        const auto end = rest.find_first_of("\r\n");
        const std::string_view line =
            Trimmed(end == std::string_view::npos ? rest : rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty()) {
            continue;
        }
        if (const auto name = SectionName(line)) {
            if (inSection) {
                return std::string();
            }
            inSection = SameTextCp1251(*name, section);
            continue;
        }
        if (!inSection) {
            continue;
        }
        const auto equals = line.find('=');
        const std::string_view name = Trimmed(line.substr(0, equals));
        if (!SameTextCp1251(name, key)) {
            continue;
        }
        if (equals == std::string_view::npos) {
            return std::string();
        }
        const std::string_view value = Unquoted(Trimmed(line.substr(equals + 1)));
        return std::string(value.substr(0, kProfileValueLimit));
    }
    return std::string();
}

} // namespace platform
