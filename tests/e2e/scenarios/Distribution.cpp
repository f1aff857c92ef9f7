#include "e2e/scenarios/Distribution.h"

#include "e2e/WindowsPath.h"
#include "e2e/driver/Handles.h"
#include "e2e/driver/Text.h"
#include "e2e/scenarios/Texts.h"
#include "platform/CodePage.h"
#include "support/TestZip.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <shlobj.h>
#include <sstream>
#include <stdexcept>

namespace e2e {
namespace {

std::filesystem::path FsPath(const std::string& path) {
    return std::filesystem::path(Wide(path));
}

void SetModificationTime(const std::string& path, const SYSTEMTIME& localTime) {
    FILETIME local{};
    FILETIME universal{};
    SystemTimeToFileTime(&localTime, &local);
    LocalFileTimeToFileTime(&local, &universal);
    UniqueHandle file(CreateFileW(Wide(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE ||
        !SetFileTime(file.get(), nullptr, nullptr, &universal)) {
        throw std::runtime_error("cannot set the time of " + path);
    }
}

} // namespace

TempFolder::TempFolder() {
    static int counter = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::string base = Utf8(temp);
    if (!base.empty() && base.back() == '\\') {
        base.pop_back();
    }
    path_ = base + "\\mirvale-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++counter);
    std::filesystem::remove_all(FsPath(path_));
    MakeDirectories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FsPath(path_), ignored);
}

Distribution::Distribution(const DistributionContent& content)
    : folder_(content.folderName ? temp_ / *content.folderName : temp_.Path()),
      programName_(content.programName) {
    MakeDirectories(folder_);
    if (!CopyFileW(Wide(WindowsPath(MIRVALE_E2E_SETUP_EXE)).c_str(), Wide(Program()).c_str(),
                   FALSE)) {
        throw std::runtime_error("cannot copy setup.exe into " + Folder());
    }
    if (content.archive) {
        const std::string archive = In(WithExtension(programName_, ".dat"));
        WriteBytes(archive,
                   content.archiveBytes
                       ? *content.archiveBytes
                       : testing_support::TestZip({{"Mirvale\\readme.txt", "Mirvale 2.2\r\n"}}));
        SetModificationTime(archive, kArchiveDate);
    }
    if (content.readme) {
        WriteCp1251(In("readme.txt"), *content.readme);
    }
    if (content.license) {
        WriteCp1251(In("license.txt"), *content.license);
    }
    if (content.settings) {
        WriteCp1251(In(WithExtension(programName_, ".ini")), *content.settings);
    }
    for (const auto& [name, bytes] : content.otherFiles) {
        WriteBytes(In(name), bytes);
    }
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(FsPath(path), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void WriteCp1251(const std::string& path, std::string_view utf8) {
    WriteBytes(path, platform::Utf8ToCp1251(utf8));
}

void MakeDirectories(const std::string& path) {
    std::filesystem::create_directories(FsPath(path));
}

bool Exists(const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string WithExtension(std::string_view name, std::string_view extension) {
    return std::string(name.substr(0, name.rfind('.'))) + std::string(extension);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(FsPath(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : "<missing>";
}

void MakeBaseProduct(const std::string& directory, const std::vector<std::string>& missing) {
    MakeDirectories(directory + "\\lib");
    for (const char* file : texts::kBaseProductFiles) {
        if (std::find(missing.begin(), missing.end(), file) == missing.end()) {
            WriteBytes(directory + "\\" + file, "base product");
        }
    }
}

StartMenuGroupCleanup::~StartMenuGroupCleanup() {
    wchar_t programs[MAX_PATH] = {};
    if (SHGetSpecialFolderPathW(nullptr, programs, CSIDL_PROGRAMS, FALSE)) {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(programs) / L"Mirvale", ignored);
    }
}

} // namespace e2e
