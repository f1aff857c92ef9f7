// The DLL the tests plant under the names of system DLLs. When anything loads
// it, it leaves a file beside itself, its own name with ".loaded" appended,
// and lets the load go on. It imports kernel32 alone and uses no runtime
// library, so that it loads under whatever name it is given.
#include <windows.h>

extern "C" BOOL WINAPI MarkerEntry(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) {
        return TRUE;
    }
    constexpr wchar_t kSuffix[] = L".loaded";
    wchar_t path[MAX_PATH + sizeof kSuffix / sizeof kSuffix[0]];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return TRUE;
    }
    for (DWORD i = 0; i < sizeof kSuffix / sizeof kSuffix[0]; ++i) {
        path[length + i] = kSuffix[i];
    }
    const HANDLE marker =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker != INVALID_HANDLE_VALUE) {
        CloseHandle(marker);
    }
    return TRUE;
}
