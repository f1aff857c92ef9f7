#include "platform/Registry.h"

#include "platform/win32/Wide.h"

#include <memory>
#include <type_traits>
#include <windows.h>

namespace platform {

namespace {

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

HKEY RootKey(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser:
        return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    }
    return HKEY_CLASSES_ROOT;
}

// The registry functions take paths relative to the root; a leading "\" would
// name an empty first part.
std::wstring SubKey(std::string_view keyPath) {
    while (!keyPath.empty() && keyPath.front() == '\\') {
        keyPath.remove_prefix(1);
    }
    return Wide(keyPath);
}

UniqueKey OpenKey(RegistryRoot root, std::string_view keyPath, REGSAM access) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(RootKey(root), SubKey(keyPath).c_str(), 0, access, &key) != ERROR_SUCCESS) {
        return nullptr;
    }
    return UniqueKey(key);
}

} // namespace

bool RegistryKeyExists(RegistryRoot root, std::string_view keyPath) {
    return OpenKey(root, keyPath, KEY_READ) != nullptr;
}

std::optional<std::string> ReadRegistryString(RegistryRoot root, std::string_view keyPath,
                                              std::string_view valueName, RegistryAccess access) {
    const UniqueKey key =
        OpenKey(root, keyPath, access == RegistryAccess::Full ? KEY_ALL_ACCESS : KEY_READ);
    if (!key) {
        return std::nullopt;
    }
    const std::wstring name = Wide(valueName);
    // The value may change between asking for its size and reading it; read
    // again with the new size until it fits.
    std::wstring buffer;
    for (;;) {
        DWORD type = 0;
        DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        const LONG result = RegQueryValueExW(
            key.get(), name.c_str(), nullptr, &type,
            buffer.empty() ? nullptr : reinterpret_cast<BYTE*>(buffer.data()), &bytes);
        if (result == ERROR_MORE_DATA || (result == ERROR_SUCCESS && buffer.empty() && bytes > 0)) {
            buffer.assign(bytes / sizeof(wchar_t) + 1, L'\0');
            continue;
        }
        if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
            return std::nullopt;
        }
        // The stored data need not end with a terminating zero, or may carry
        // several.
        buffer.resize(bytes / sizeof(wchar_t));
        const auto end = buffer.find(L'\0');
        if (end != std::wstring::npos) {
            buffer.resize(end);
        }
        return Narrow(buffer);
    }
}

namespace {

// Creates the key with its missing parents and sets one value of it.
bool SetValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName, DWORD type,
              const void* data, DWORD size) {
    HKEY created = nullptr;
    if (RegCreateKeyExW(RootKey(root), SubKey(keyPath).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &created, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const UniqueKey key(created);
    return RegSetValueExW(key.get(), Wide(valueName).c_str(), 0, type,
                          static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

} // namespace

bool WriteRegistryString(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                         std::string_view value) {
    const std::wstring data = Wide(value);
    return SetValue(root, keyPath, valueName, REG_SZ, data.c_str(),
                    static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
}

bool WriteRegistryDword(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                        std::uint32_t value) {
    const DWORD data = value;
    return SetValue(root, keyPath, valueName, REG_DWORD, &data, sizeof data);
}

std::optional<std::uint32_t> ReadRegistryDword(RegistryRoot root, std::string_view keyPath,
                                               std::string_view valueName) {
    const UniqueKey key = OpenKey(root, keyPath, KEY_READ);
    if (!key) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD data = 0;
    DWORD bytes = sizeof data;
    if (RegQueryValueExW(key.get(), Wide(valueName).c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(&data), &bytes) != ERROR_SUCCESS ||
        type != REG_DWORD || bytes != sizeof data) {
        return std::nullopt;
    }
    return data;
}

bool DeleteRegistryTree(RegistryRoot root, std::string_view keyPath) {
    const std::wstring subKey = SubKey(keyPath);
    // An empty path would empty the whole root.
    if (subKey.empty()) {
        return false;
    }
    const LONG result = RegDeleteTreeW(RootKey(root), subKey.c_str());
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

} // namespace platform
