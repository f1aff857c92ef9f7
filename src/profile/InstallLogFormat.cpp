#include "profile/InstallLogFormat.h"

namespace setup {

std::string UninstallHeader(const TSetupProfile& profile) {
    return profile.UninstallTitle + "|" + profile.UninstallPrompt + "|" +
           profile.UninstallDoneText + "|" + profile.UninstallPartialText + "|";
}

std::optional<TUninstallTexts> ParseUninstallHeader(std::string_view line) {
    std::string fields[4];
    for (std::string& field : fields) {
        const auto bar = line.find('|');
        if (bar == std::string_view::npos || bar == 0) {
            return std::nullopt;
        }
        field = std::string(line.substr(0, bar));
        line.remove_prefix(bar + 1);
    }
    if (!line.empty()) {
        return std::nullopt;
    }
    return TUninstallTexts{fields[0], fields[1], fields[2], fields[3]};
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            lines.emplace_back(text);
            break;
        }
        lines.emplace_back(text.substr(0, end));
        const std::size_t breakLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        text.remove_prefix(end + breakLength);
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text.append(line).append("\r\n");
    }
    return text;
}

} // namespace setup
