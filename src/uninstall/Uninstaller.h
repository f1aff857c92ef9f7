#pragma once
// The uninstaller's run, from the log's path to the report: reads and checks
// the log, asks its question, removes every listed file that the path rules
// allow (PathRules.h), never through a link (platform/FileRemoval.h), asking to
// retry a file in use, then the folders that became empty, deepest first. When
// nothing remains, the log goes too, with its UNINST folder and the
// installation folder when they are empty, and the product's key in the list
// of installed programs; otherwise the log stays, so that the product can still
// be removed later, and the report names what remains.
#include "profile/DiagnosticLog.h"
#include "uninstall/UninstallStatus.h"
#include "uninstall/UninstallUi.h"

#include <string_view>

namespace uninstall {

// logPath as given on the command line (a relative one is taken below the
// current directory). Every step goes to the diagnostic log.
TUninstallStatus RunUninstall(std::string_view logPath, UninstallUi& ui,
                              setup::TDiagnosticLog& log);

} // namespace uninstall
