#include "planted/Planting.h"

#include <stdexcept>

namespace planted {

namespace {

constexpr wchar_t kMarkerSuffix[] = L".loaded";

} // namespace

const std::vector<std::wstring>& LibraryNames() {
    static const std::vector<std::wstring> names = {
        // Loaded before the program's entry point: its imports and theirs.
        L"kernel32.dll",
        L"kernelbase.dll",
        L"msvcrt.dll",
        L"ucrtbase.dll",
        L"advapi32.dll",
        L"sechost.dll",
        L"user32.dll",
        L"gdi32.dll",
        L"win32u.dll",
        L"imm32.dll",
        L"version.dll",
        L"zlib1.dll",
        // Loaded while the windows are created, shown and painted.
        L"comctl32.dll",
        L"uxtheme.dll",
        L"msimg32.dll",
        L"winex11.drv",
        // The shell and the object library, and what they load.
        L"shell32.dll",
        L"shcore.dll",
        L"shlwapi.dll",
        L"ole32.dll",
        L"combase.dll",
        L"rpcrt4.dll",
        L"oleaut32.dll",
        L"actxprxy.dll",
        // The common dialogs, and what they load.
        L"comdlg32.dll",
        L"compstui.dll",
        L"winspool.drv",
        // Loaded by Windows' window manager into every program with windows.
        L"dwmapi.dll",
        // The compiler's runtime, were the programs ever linked with it
        // dynamically.
        L"libgcc_s_dw2-1.dll",
        L"libstdc++-6.dll",
        L"libwinpthread-1.dll",
    };
    return names;
}

std::filesystem::path MarkerDll() {
    return std::filesystem::path(MIRVALE_PLANTED_MARKER_DLL);
}

void PlantMarkers(const std::filesystem::path& folder) {
    for (const std::wstring& name : LibraryNames()) {
        std::error_code error;
        std::filesystem::copy_file(MarkerDll(), folder / name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            throw std::runtime_error("cannot plant the marker DLL: " + error.message());
        }
    }
}

std::vector<std::wstring> LoadedMarkers(const std::filesystem::path& folder) {
    std::vector<std::wstring> loaded;
    for (const std::wstring& name : LibraryNames()) {
        if (std::filesystem::exists(folder / (name + kMarkerSuffix))) {
            loaded.push_back(name);
        }
    }
    return loaded;
}

} // namespace planted
