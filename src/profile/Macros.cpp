#include "profile/Macros.h"

#include "platform/TextCase.h"

namespace setup {

namespace {

// Replaces every occurrence of macro (upper case) in text by the value that
// valueFor gives for the text after the occurrence.
template <typename ValueFor>
std::string ReplaceEach(std::string_view text, std::string_view macro, ValueFor valueFor) {
    // Upper-casing keeps every character at its place, so positions found in
    // the copy hold in the text.
    const std::string upper = platform::UpperCaseCp1251(text);
    std::string result;
    std::size_t from = 0;
    for (std::size_t at; !macro.empty() && (at = upper.find(macro, from)) != std::string::npos;
         from = at + macro.size()) {
        result.append(text.substr(from, at - from));
        result.append(valueFor(text.substr(at + macro.size())));
    }
    return result.append(text.substr(from));
}

} // namespace

std::string ReplaceMacro(std::string_view text, std::string_view macro, std::string_view value) {
    return ReplaceEach(text, macro, [value](std::string_view) { return value; });
}

std::string ExpandInstallDirMacro(const TSetupProfile& profile, std::string_view text) {
    return ReplaceMacro(text, "%INSTALLDIR%", profile.InstallDir);
}

std::string ExpandStartDirMacro(const TSetupProfile& profile, std::string_view text) {
    const std::string& dir = profile.StartDir;
    if (dir.size() != 2) {
        return ReplaceMacro(text, "%STARTDIR%", dir);
    }
    // A bare drive ("E:") names the drive's current directory, not its root, so
    // it stands as "E:\". Where a "\" follows the macro already, that one is
    // the root's: "%STARTDIR%\data" becomes "E:\data", not "E:\\data".
    const std::string root = dir + "\\";
    return ReplaceEach(text, "%STARTDIR%", [&](std::string_view after) -> std::string_view {
        return after.starts_with('\\') ? std::string_view(dir) : std::string_view(root);
    });
}

} // namespace setup
