#pragma once
// Paths and the UTF-8 text of the command line and the messages. On Linux a
// path's bytes are its UTF-8 name; on Windows a path is UTF-16 and a plain
// std::string would be taken in the system's ANSI code page, so every
// conversion between the two goes through here.
#include <filesystem>
#include <string>
#include <string_view>

namespace mkdist {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace mkdist
