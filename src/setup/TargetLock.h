#pragma once
// One setup at a time into a target folder: two runs into the same folder
// would share its staging folder, and the first to finish would delete it
// while the other still extracts into it. Each run holds a system-wide
// named mutex whose name comes from the folder's full path.
#include <string>
#include <string_view>

namespace setup {

// The mutex's name for the target folder InstallDir (as the install driver
// sets it: "D:" stands for the root "D:\"). The folder's full path as the
// system resolves it (so that "c:\qx4\", "C:\QX4\." and "C:\Games\..\QX4"
// all give the name of C:\QX4), in upper case, gives a 64-bit hash; the
// name is "Global\MirvaleSetup.Target." and the hash in 16 hex digits.
std::string TargetMutexName(std::string_view installDir);

} // namespace setup
