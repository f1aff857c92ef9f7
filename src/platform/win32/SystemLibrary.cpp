#include "platform/win32/SystemLibrary.h"

#include <string>

namespace platform {

namespace {

// The full path of a file in the system directory; empty when the system
// cannot name its directory.
std::wstring SystemFilePath(const wchar_t* fileName) {
    const UINT size = GetSystemDirectoryW(nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring path(size, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), size);
    if (length == 0 || length >= size) {
        return {};
    }
    path.resize(length);
    if (path.back() != L'\\') {
        path += L'\\';
    }
    return path + fileName;
}

// True when the activation context in force maps this DLL name to a
// side-by-side assembly (the common controls, version 6, under the program's
// manifest). The loader then takes the assembly's copy and searches no folder.
bool RedirectedByActivationContext(const wchar_t* fileName) {
    ACTCTX_SECTION_KEYED_DATA data{};
    data.cbSize = sizeof(data);
    return FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                    fileName, &data) != FALSE;
}

HMODULE Load(const wchar_t* fileName, SystemLoad load) {
    if (load == SystemLoad::SearchFlags) {
        return LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    if (RedirectedByActivationContext(fileName)) {
        return LoadLibraryExW(fileName, nullptr, 0);
    }
    const std::wstring path = SystemFilePath(fileName);
    if (path.empty()) {
        return nullptr;
    }
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

} // namespace

SetDefaultDllDirectoriesFunction* FindSetDefaultDllDirectories() {
    // kernel32 is mapped into every process; asking for its handle loads nothing.
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel == nullptr ? nullptr
                             : std::bit_cast<SetDefaultDllDirectoriesFunction*>(
                                   GetProcAddress(kernel, "SetDefaultDllDirectories"));
}

SystemLoad AvailableSystemLoad() {
    return FindSetDefaultDllDirectories() != nullptr ? SystemLoad::SearchFlags
                                                     : SystemLoad::FullPath;
}

SystemLibrary::SystemLibrary(const wchar_t* fileName, SystemLoad load)
    : module_(Load(fileName, load)) {}

SystemLibrary::~SystemLibrary() {
    if (module_ != nullptr) {
        FreeLibrary(module_);
    }
}

} // namespace platform
