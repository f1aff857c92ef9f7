#include "support/HostSide.h"

#include "platform/ScratchDir.h"

#include <filesystem>

#ifdef _WIN32
#include <fstream>
#include <windows.h>
#endif

namespace testing_support {

#ifdef _WIN32

namespace {

std::wstring WideOf(const std::string& cp1251) {
    return NativePath(cp1251).wstring();
}

std::wstring WideOfUtf8(const std::string& utf8) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return wide;
}

} // namespace

std::optional<std::string> HostPath(const std::string& path) {
    // Wine's own export; Windows has none.
    using UnixFileName = char* CDECL(const wchar_t*);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto convert = kernel == nullptr
                             ? nullptr
                             : reinterpret_cast<UnixFileName*>(reinterpret_cast<void*>(
                                   GetProcAddress(kernel, "wine_get_unix_file_name")));
    if (convert == nullptr) {
        return std::nullopt;
    }
    char* unix = convert(WideOf(path).c_str());
    if (unix == nullptr) {
        return std::nullopt;
    }
    std::string result(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

bool RunOnHost(const std::vector<std::string>& arguments) {
    // Wine starts a host program without a process to wait for: a shell runs
    // it and then leaves its exit status in a file, named when complete.
    static int runs = 0;
    const std::filesystem::path status =
        std::filesystem::temp_directory_path() /
        ("mirvale-host-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++runs));
    const std::u8string statusName = status.u8string();
    const auto hostStatus =
        HostPath(platform::Utf8ToCp1251(std::string(statusName.begin(), statusName.end())));
    if (!hostStatus) {
        return false;
    }
    std::vector<std::string> shell = {
        "/bin/sh", "-c", "s=$1; shift; \"$@\"; echo $? >\"$s.part\"; mv \"$s.part\" \"$s\"", "sh",
        *hostStatus};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    std::wstring commandLine;
    for (const std::string& argument : shell) {
        std::wstring quoted;
        for (const wchar_t c : WideOfUtf8(argument)) {
            quoted += c == L'"' ? std::wstring(L"\\\"") : std::wstring(1, c);
        }
        commandLine += (commandLine.empty() ? L"\"" : L" \"") + quoted + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    for (int waited = 0; waited < 30000; waited += 10) {
        std::error_code error;
        if (std::filesystem::exists(status, error)) {
            std::ifstream in(status);
            int code = -1;
            in >> code;
            in.close();
            std::filesystem::remove(status, error);
            return code == 0;
        }
        Sleep(10);
    }
    return false;
}

namespace {

bool MakeLink(const std::string& link, const std::string& target) {
    const auto hostLink = HostPath(link);
    const auto hostTarget = HostPath(target);
    if (hostLink && hostTarget) {
        return RunOnHost({"/bin/ln", "-s", *hostTarget, *hostLink});
    }
    return CreateSymbolicLinkW(WideOf(link).c_str(), WideOf(target).c_str(),
                               SYMBOLIC_LINK_FLAG_DIRECTORY |
                                   SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != FALSE;
}

void RemoveLink(const std::string& link) {
    if (const auto hostLink = HostPath(link)) {
        RunOnHost({"/bin/rm", "-f", *hostLink});
    } else {
        RemoveDirectoryW(WideOf(link).c_str());
    }
}

} // namespace

#else

namespace {

bool MakeLink(const std::string& link, const std::string& target) {
    std::error_code error;
    std::filesystem::create_directory_symlink(NativePath(target), NativePath(link), error);
    return !error;
}

void RemoveLink(const std::string& link) {
    std::error_code error;
    if (std::filesystem::is_symlink(NativePath(link), error)) {
        std::filesystem::remove(NativePath(link), error);
    }
}

} // namespace

#endif

DirectoryLink::DirectoryLink(std::string link, const std::string& target)
    : link_(std::move(link)), made_(MakeLink(link_, target)) {}

DirectoryLink::~DirectoryLink() {
    if (made_) {
        RemoveLink(link_);
    }
}

} // namespace testing_support
