#pragma once
// The installation log, the file that the setup leaves for the uninstaller and
// the uninstaller reads: in the folder UNINST of the installation folder, CP1251
// text with "\r\n" after every line (the last one too). Line 1, the header,
// holds the uninstaller's four texts, each followed by "|"; every further line
// is one absolute path.
#include "profile/SetupProfile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// The folder of the installation folder that holds the log.
inline constexpr std::string_view kInstallLogFolderName = "UNINST";

// The uninstaller's texts, in the header's order.
struct TUninstallTexts {
    std::string title;       // its window title
    std::string question;    // the question before anything is removed
    std::string doneText;    // after a complete removal
    std::string partialText; // heading above the paths that remain
};

// The header of the profile's texts: title, question, text after a complete
// removal and heading of what remains, each followed by "|".
std::string UninstallHeader(const TSetupProfile& profile);

// The four texts of a header line; nothing unless the line is exactly four
// texts that are not empty, each followed by "|".
std::optional<TUninstallTexts> ParseUninstallHeader(std::string_view line);

// The lines of a text: split at "\r\n", "\r" or "\n"; a break at the very end
// does not start another line.
std::vector<std::string> SplitLines(std::string_view text);
// Each line followed by "\r\n".
std::string JoinLines(const std::vector<std::string>& lines);

} // namespace setup
