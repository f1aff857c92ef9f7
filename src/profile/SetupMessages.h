#pragma once
// The texts the setup front end shows, made from the profile.
#include "profile/SetupProfile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace setup {

// The program cannot reach the files beside it: its path, as the system names
// it (each character CP1251 lacks given as "?"), cannot be spelled in CP1251,
// and no short name stands in. Says whether the program's own name or its
// folder's is at fault, and what to do.
std::string UnusableProgramPathMessage(std::string_view namedPath);

// Archive volume n is missing beside the setup.
std::string MissingArchiveMessage(const TSetupProfile& profile, int n);

// BaseProductMessage with "%InstallDir%" replaced by InstallDir.
std::string BaseProductMissingMessage(const TSetupProfile& profile);

// The target field is empty.
std::string EmptyTargetMessage(const TSetupProfile& profile);

// InstallDir could not be created.
std::string CannotCreateDirMessage(const TSetupProfile& profile);

// No file can be created in InstallDir.
std::string NotWritableMessage(const TSetupProfile& profile);

// Another setup is installing into InstallDir at this moment.
std::string AnotherSetupRunningMessage(const TSetupProfile& profile);

// The question before leaving without installing.
std::string ExitConfirmationText(const TSetupProfile& profile);

// The progress window's first status line.
std::string ReadingDataStatus(const TSetupProfile& profile);

// "Версия " + ProductVersion + " от " + dd.mm.yyyy, from the first archive
// volume's modification time as a DOS date and time; empty when there is no
// time or it does not hold a date.
std::string VersionLineText(const TSetupProfile& profile,
                            std::optional<std::uint32_t> archiveDosDateTime);
// The same from the first archive volume beside the setup.
std::string VersionLineText(const TSetupProfile& profile);

} // namespace setup
