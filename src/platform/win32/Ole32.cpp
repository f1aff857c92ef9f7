#include "platform/win32/Ole32.h"

#include "platform/win32/SystemLibrary.h"

namespace platform::ole32 {

namespace {

const SystemLibrary& Library() {
    static const SystemLibrary library(L"ole32.dll");
    return library;
}

} // namespace

HRESULT CoInitializeEx(void* reserved, DWORD model) {
    static const auto function = Library().Find<decltype(::CoInitializeEx)>("CoInitializeEx");
    return function != nullptr ? function(reserved, model) : CO_E_DLLNOTFOUND;
}

void CoUninitialize() {
    static const auto function = Library().Find<decltype(::CoUninitialize)>("CoUninitialize");
    if (function != nullptr) {
        function();
    }
}

HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID interfaceId,
                         void** object) {
    static const auto function = Library().Find<decltype(::CoCreateInstance)>("CoCreateInstance");
    if (function == nullptr) {
        *object = nullptr;
        return CO_E_DLLNOTFOUND;
    }
    return function(classId, outer, context, interfaceId, object);
}

void CoTaskMemFree(void* memory) {
    static const auto function = Library().Find<decltype(::CoTaskMemFree)>("CoTaskMemFree");
    if (function != nullptr) {
        function(memory);
    }
}

} // namespace platform::ole32
