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

// The file's bytes as the reader takes them: CP1251 text, converted from
// UTF-8 or UTF-16 (little-endian) after a byte-order mark.
std::string ProfileTextOf(std::string_view fileBytes) {
    if (fileBytes.starts_with("\xEF\xBB\xBF")) {
        return Utf8ToCp1251(fileBytes.substr(3));
    }
    if (fileBytes.starts_with("\xFF\xFE")) {
        std::u16string wide;
        for (std::size_t i = 2; i + 1 < fileBytes.size(); i += 2) {
            wide += static_cast<char16_t>(static_cast<unsigned char>(fileBytes[i]) |
                                          static_cast<unsigned char>(fileBytes[i + 1]) << 8);
        }
        return Utf16ToCp1251(wide);
    }
    return std::string(fileBytes);
}

} // namespace

bool ProfileLines::Next(ProfileLine& line) {
    while (!rest_.empty()) {
        ++number_;
        auto end = rest_.find_first_of("\r\n");
        const std::string_view raw = rest_.substr(0, end);
        if (end != std::string_view::npos && rest_[end] == '\r' && end + 1 < rest_.size() &&
            rest_[end + 1] == '\n') {
            ++end;
        }
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);

        const std::string_view content = Trimmed(raw);
        if (content.empty()) {
            continue;
        }
        line = ProfileLine{};
        line.number = number_;
        line.text = content;
        if (const auto name = SectionName(content)) {
            line.isSection = true;
            line.name = *name;
        } else {
            const auto equals = content.find('=');
            line.name = Trimmed(content.substr(0, equals));
            line.hasEquals = equals != std::string_view::npos;
            if (line.hasEquals) {
                line.value = Unquoted(Trimmed(content.substr(equals + 1)));
            }
        }
        return true;
    }
    return false;
}

std::string ProfileValue(std::string_view fileBytes, std::string_view section,
                         std::string_view key) {
    const std::string text = ProfileTextOf(fileBytes);
    section = Trimmed(section);
    // Lines before the first section header belong to a section without a
    // name. Once the first section of the name asked for ends, nothing later
    // counts.
    bool inSection = section.empty();
    ProfileLines lines(text);
    for (ProfileLine line; lines.Next(line);) {
        if (line.isSection) {
            if (inSection) {
                break;
            }
            inSection = SameTextCp1251(line.name, section);
        } else if (inSection && SameTextCp1251(line.name, key)) {
            return std::string(line.value.substr(0, kProfileValueLimit));
        }
    }
    return std::string();
}

} // namespace platform
