#pragma once
// At the start of a run the profile's paths that name places in the target get
// their "%INSTALLDIR%" (and the settings' Params also "%STARTDIR%") replaced,
// once, so that everything after works with real paths.
#include "profile/SetupProfile.h"

namespace engine {

// RunProgram, RunDir, RunParams (the settings' Params, when it expands to
// something, takes its place), CreatedDirs, each link's Target, Arguments,
// WorkDir and Folder (not its Name), and each file type's ProgramDir.
void ExpandProfilePaths(setup::TSetupProfile& profile);

} // namespace engine
