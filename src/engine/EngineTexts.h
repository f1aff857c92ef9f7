#pragma once
// The texts the installation engine shows, made from the profile. Every text
// is CP1251; "\r\n" breaks a line.
#include "profile/SetupProfile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Status lines of the progress window.
std::string CopyingFilesStatus(const setup::TSetupProfile& profile);
std::string CreatingShortcutsStatus(const setup::TSetupProfile& profile);

// The question when an old file cannot be replaced ("Повтор" or "Далее"), in
// the words the uninstaller also uses (profile/FileInUseText.h).
std::string FileInUseMessage(const setup::TSetupProfile& profile, std::string_view dest);

// The end of a run that cannot go on because an archive volume could not be
// read to its end; volumeName is its file name without the directory.
std::string DamagedArchiveMessage(std::string_view volumeName);
// The end of a run that cannot start because the drive of the installation
// folder has fewer bytes free (available) than the members take (needed);
// both are named in megabytes.
std::string NotEnoughSpaceMessage(std::string_view folder, std::uint64_t needed,
                                  std::uint64_t available);
// The end of a run that cannot go on for another reason, named in the
// sentence given.
std::string CannotContinueMessage(std::string_view reason);
// The sentences naming such reasons, with the system's words for the cause.
std::string CannotCreateFolderReason(std::string_view folder, std::string_view systemReason);
std::string CannotWriteFileReason(std::string_view file, std::string_view systemReason);
// The folder is a link to another place (a junction, a symbolic link).
std::string FolderIsLinkReason(std::string_view folder);
// Added to the end of an aborted run's message for each file that it could
// not give back: where the old file is kept.
std::string NotPutBackSentence(std::string_view file, std::string_view backup);

// The program group could not be created.
std::string GroupFailureSentence(const setup::TSetupProfile& profile);
// The program group's name as messages show it: ProgramGroup without its
// leading "\", at most 100 characters.
std::string GroupDisplayName(const setup::TSetupProfile& profile);

} // namespace engine
