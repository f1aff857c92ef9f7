#include "Inputs.h"

#include "InstallerText.h"
#include "MkdistError.h"
#include "SystemFiles.h"
#include "Utf8Path.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace mkdist {

namespace {

std::string ReadFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(PathFromUtf8(path), error)) {
        throw MkdistError("cannot read " + path + ": it is a folder");
    }
    const FilePtr file = OpenFile(PathFromUtf8(path), "rb");
    if (!file) {
        throw MkdistError("cannot read " + path + ": " +
                          std::error_code(errno, std::generic_category()).message());
    }
    std::string bytes;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        bytes.append(buffer, got);
    }
    if (std::ferror(file.get())) {
        throw MkdistError("cannot read " + path + ": " +
                          std::error_code(errno, std::generic_category()).message());
    }
    return bytes;
}

// A program of the project: the one named, or the shipped build, which must
// have been built. Its bytes.
std::string ProjectProgram(const std::optional<std::string>& named, const std::string& shipped,
                           std::string_view fileName, std::string_view option,
                           std::string_view otherwise) {
    const std::string path = named.value_or(shipped);
    std::error_code error;
    if (!named && !std::filesystem::exists(PathFromUtf8(path), error)) {
        throw MkdistError("the shipped " + std::string(fileName) + " is not built yet (" + path +
                          "): build it with 'cmake --preset win32-release && cmake --build "
                          "--preset win32-release', or name one with " +
                          std::string(option) + std::string(otherwise));
    }
    std::string bytes = ReadFile(path);
    // Every Windows program starts with the "MZ" of its DOS header.
    if (!bytes.starts_with("MZ")) {
        throw MkdistError(path + " is not a Windows program");
    }
    return bytes;
}

std::string Text(const std::string& path) {
    auto converted = ToInstallerText(ReadFile(path));
    if (const auto* problem = std::get_if<TextProblem>(&converted)) {
        throw MkdistError(path + ": " + problem->reason);
    }
    return std::get<std::string>(std::move(converted));
}

} // namespace

Inputs ReadInputs(const Options& options, const DefaultPrograms& defaults, Console& console) {
    Inputs inputs;
    std::vector<OutputFile>& files = inputs.files;
    files.push_back(
        {"setup.exe", ProjectProgram(options.setup, defaults.setup, "setup.exe", "--setup", "")});
    if (!options.noUninstaller) {
        // Checked here; the packing reads it again, as it reads the product's
        // files.
        ProjectProgram(options.uninstaller, defaults.uninstaller, "dravelko.exe", "--uninstaller",
                       " or leave it out with --no-uninstaller");
        inputs.uninstaller = PathFromUtf8(options.uninstaller.value_or(defaults.uninstaller));
    }
    if (options.readme) {
        files.push_back({"readme.txt", Text(*options.readme)});
    }
    if (options.license) {
        files.push_back({"license.txt", Text(*options.license)});
    }
    if (options.settings) {
        std::string settings = Text(*options.settings);
        inputs.settings = CheckSettings(settings);
        for (const SettingsWarning& warning : inputs.settings.warnings) {
            console.Err("mkdist: warning: " + *options.settings + ", line " +
                        std::to_string(warning.line) + ": " + warning.text + "\n");
        }
        files.push_back({"setup.ini", std::move(settings)});
    }
    return inputs;
}

} // namespace mkdist
