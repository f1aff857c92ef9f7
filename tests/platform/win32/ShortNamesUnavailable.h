#pragma once
// While an object of this class lives, GetShortPathNameW called from this
// test program answers as it does on a volume that keeps no short names: with
// the long path unchanged. The program's import of the function is pointed at
// a stand-in; when the program does not import it at all, nothing needs doing.
#include <cstring>
#include <windows.h>

namespace testing_support {

class ShortNamesUnavailable {
public:
    ShortNamesUnavailable() : slot_(ImportSlot("kernel32.dll", "GetShortPathNameW")) {
        if (slot_ != nullptr) {
            original_ = *slot_;
            Store(reinterpret_cast<void*>(&LongPathOnly));
        }
    }
    ~ShortNamesUnavailable() {
        if (slot_ != nullptr) {
            Store(original_);
        }
    }
    ShortNamesUnavailable(const ShortNamesUnavailable&) = delete;
    ShortNamesUnavailable& operator=(const ShortNamesUnavailable&) = delete;

private:
    static DWORD WINAPI LongPathOnly(LPCWSTR longPath, LPWSTR shortPath, DWORD size) {
        if (GetFileAttributesW(longPath) == INVALID_FILE_ATTRIBUTES) {
            return 0;
        }
        const auto length = static_cast<DWORD>(lstrlenW(longPath));
        if (shortPath == nullptr || size <= length) {
            return length + 1;
        }
        std::memcpy(shortPath, longPath, (length + 1) * sizeof(WCHAR));
        return length;
    }

    // The entry of this program's import address table through which calls
    // of the function go, or nullptr.
    static void** ImportSlot(const char* dll, const char* function) {
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports =
            nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* module =
                 reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
             module->Name != 0; ++module) {
            if (lstrcmpiA(reinterpret_cast<const char*>(base + module->Name), dll) != 0) {
                continue;
            }
            const DWORD namesAt =
                module->OriginalFirstThunk != 0 ? module->OriginalFirstThunk : module->FirstThunk;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + namesAt);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
            for (; names->u1.AddressOfData != 0; ++names, ++slots) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                    continue;
                }
                const auto* byName =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
                    return reinterpret_cast<void**>(&slots->u1.Function);
                }
            }
        }
        return nullptr;
    }

    void Store(void* value) {
        DWORD previous = 0;
        VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &previous);
        *slot_ = value;
        VirtualProtect(slot_, sizeof *slot_, previous, &previous);
    }

    void** slot_;
    void* original_ = nullptr;
};

} // namespace testing_support
