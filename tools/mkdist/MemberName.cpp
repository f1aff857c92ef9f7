#include "MemberName.h"

#include "platform/CodePage.h"
#include "unzip/entry/TargetPath.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

namespace mkdist {

namespace {

// The characters of a UTF-8 text, each as its own UTF-8 bytes (a malformed
// byte alone).
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text[0]);
        std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        length = std::min(length, text.size());
        if (!platform::IsUtf8(text.substr(0, length))) {
            length = 1;
        }
        characters.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return characters;
}

std::string NotUtf8(std::string_view character) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(character[0]));
    return std::string("its name holds the byte ") + hex + ", which is not UTF-8";
}

// Why one level of the path cannot be a name on Windows; nothing when it can.
std::optional<std::string> WindowsNameProblem(std::string_view name) {
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return std::string("its name holds a control character, which Windows does not allow");
        }
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
            return "its name holds '" + std::string(1, c) +
                   "', which Windows does not allow in names";
        }
    }
    if (name.back() == '.' || name.back() == ' ') {
        return std::string("its name ends in a dot or a blank, which Windows drops");
    }
    return std::nullopt;
}

} // namespace

std::variant<StoredName, NameProblem> MakeStoredName(const std::vector<std::string>& components,
                                                     bool directory) {
    StoredName stored;
    for (const std::string& component : components) {
        if (component.empty()) {
            return NameProblem{"its name is empty"};
        }
        for (std::string_view character : Characters(component)) {
            if (!platform::IsUtf8(character)) {
                return NameProblem{NotUtf8(character)};
            }
            const auto ansi = platform::Utf8ToCp1251Exact(character);
            if (!ansi) {
                return NameProblem{"its name holds '" + std::string(character) +
                                   "', which code page 1251 cannot represent"};
            }
            if (!platform::Cp1251ToCp866(*ansi)) {
                return NameProblem{"its name holds '" + std::string(character) +
                                   "', which the installer's code page 866 cannot store"};
            }
        }
        if (auto problem = WindowsNameProblem(component)) {
            return NameProblem{std::move(*problem)};
        }
        if (!stored.ansi.empty()) {
            stored.ansi += '\\';
        }
        stored.ansi += *platform::Utf8ToCp1251Exact(component);
    }
    if (stored.ansi.empty()) {
        return NameProblem{"its name is empty"};
    }
    // Device names (CON, NUL, COM1, ...) with any extension, and whatever
    // else the installer's component refuses to write.
    if (!target_path::IsSafeStoredName(stored.ansi)) {
        return NameProblem{"its name is a device name of Windows (such as CON, NUL or COM1), "
                           "which the installer does not write"};
    }
    if (directory) {
        stored.ansi += '\\';
    }
    // Stored with "/", as the zip format writes paths: other readers (Python's
    // zipfile, 7-Zip, Info-ZIP) make folders only of that. The component
    // reads "/" as "\".
    stored.oem = *platform::Cp1251ToCp866(stored.ansi);
    std::replace(stored.oem.begin(), stored.oem.end(), '\\', '/');
    return stored;
}

} // namespace mkdist
