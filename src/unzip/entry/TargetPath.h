#pragma once
// Where a member goes, as functions of values: whether its stored name may be
// written at all, and the directory it is written to.
#include <string>
#include <string_view>

namespace target_path {

// False for a stored name (directory and file name, "\"-separated, CP1251)
// that could reach outside the destination or name something other than a
// plain file: a ".." component (also "..." and dots with blanks, which Windows
// reads as ".."), a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$,
// CONOUT$, with or without an extension; "COM№" and "LPTі" are names), a ":"
// anywhere but after a leading drive letter (alternate data streams), or a
// control character.
bool IsSafeStoredName(std::string_view name);

// The directory a member is written to, ending in "\". base is the
// destination (DestDir, or the current directory when DestDir is empty),
// without a trailing "\". With recreateDirs the stored directory, less a
// leading rootDir (compared without regard to case), goes below base; a drive
// or leading "\" of the stored directory is dropped, so that an absolute
// stored path lands below base too. Without recreateDirs it is base itself.
std::string TargetDirectory(std::string_view base, std::string_view rootDir,
                            std::string_view storedDirectory, bool recreateDirs);

} // namespace target_path
