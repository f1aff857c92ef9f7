#pragma once
// The object library's functions the platform calls, from ole32.dll of the
// system directory, loaded at first use (see SystemLibrary.h). Each takes and
// returns what its namesake does; when the DLL or the function cannot be had,
// the ones that report failure return CO_E_DLLNOTFOUND and the others do
// nothing.
#include <objbase.h>
#include <windows.h>

namespace platform::ole32 {

HRESULT CoInitializeEx(void* reserved, DWORD model);
void CoUninitialize();
HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID interfaceId,
                         void** object);
void CoTaskMemFree(void* memory);

} // namespace platform::ole32
