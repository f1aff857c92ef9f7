#include "profile/PathText.h"

namespace setup {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool IsFullTargetPath(std::string_view text) {
    if (text.size() >= 3 && IsAsciiLetter(text[0]) && text[1] == ':' && text[2] == '\\') {
        return true;
    }
    if (text.size() < 2 || text[0] != '\\' || text[1] != '\\') {
        return false;
    }
    // \\server\share: both parts present.
    const std::string_view rest = text.substr(2);
    const auto slash = rest.find('\\');
    return slash != std::string_view::npos && slash > 0 && slash + 1 < rest.size() &&
           rest[slash + 1] != '\\';
}

std::string_view DirectoryPart(std::string_view path) {
    const auto separator = path.find_last_of("\\:");
    return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
}

std::string_view FileNamePart(std::string_view path) {
    return path.substr(DirectoryPart(path).size());
}

std::string ChangeExtension(std::string_view path, std::string_view extension) {
    const std::size_t nameStart = DirectoryPart(path).size();
    const auto dot = path.find_last_of('.');
    const std::size_t stem = dot != std::string_view::npos && dot >= nameStart ? dot : path.size();
    return std::string(path.substr(0, stem)) + std::string(extension);
}

} // namespace setup
