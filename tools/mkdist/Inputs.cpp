#include "Inputs.h"

#include "InstallerText.h"
#include "MkdistError.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace mkdist {

namespace {

std::string ReadFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw MkdistError("cannot read " + path + ": it is a folder");
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               std::fclose);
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

std::string SetupProgram(const Options& options, const std::string& defaultSetup) {
    const std::string path = options.setup.value_or(defaultSetup);
    std::error_code error;
    if (!options.setup && !std::filesystem::exists(path, error)) {
        throw MkdistError("the shipped setup.exe is not built yet (" + path +
                          "): build it with 'cmake --preset win32-release && cmake --build "
                          "--preset win32-release', or name one with --setup");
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

Inputs ReadInputs(const Options& options, const std::string& defaultSetup, Console& console) {
    Inputs inputs;
    std::vector<OutputFile>& files = inputs.files;
    files.push_back({"setup.exe", SetupProgram(options, defaultSetup)});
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
