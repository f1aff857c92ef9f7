#include "profile/PathText.h"

namespace setup {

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
