#pragma once
// Planting the marker DLL (MarkerDll.cpp) in a folder under the names of the
// DLLs our programs load, and finding out afterwards which of them were
// loaded. Paths are the system's wide paths.
#include <filesystem>
#include <string>
#include <vector>

namespace planted {

// The file names of the DLLs that setup.exe and zipextract.exe load, directly
// or through the system DLLs they load, as Wine's DLL load tracing
// (WINEDEBUG=+pid,+loaddll) lists them for the setup's main window, viewer,
// directory chooser and message boxes, for the platform's shell links and
// shell execution, and for zipextract; with the names of a few DLLs that
// Windows itself loads into such programs and the runtime DLLs of a
// dynamically linked build.
const std::vector<std::wstring>& LibraryNames();

// The marker DLL as built.
std::filesystem::path MarkerDll();

// Copies the marker DLL into the folder under every name of LibraryNames().
void PlantMarkers(const std::filesystem::path& folder);

// The names whose marker DLL was loaded from this folder (the DLL left its
// marker file there).
std::vector<std::wstring> LoadedMarkers(const std::filesystem::path& folder);

} // namespace planted
