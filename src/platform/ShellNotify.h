#pragma once
// Telling the shell that something it shows has changed (Windows only).

namespace platform {

// File types were registered or changed: the shell reloads its associations,
// so that icons and the programs that open files are right at once.
void NotifyAssociationsChanged();

} // namespace platform
