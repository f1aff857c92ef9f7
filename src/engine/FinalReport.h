#pragma once
// The message that ends an installation: success or the list of what failed,
// and whether it is shown and the product's program started.
#include "engine/InstallFailures.h"
#include "profile/SetupProfile.h"

#include <string>

namespace engine {

struct TFinalReport {
    std::string text;
    bool hasFailures = false;
    bool show = false;         // a failure, or FinalMessage asks for it
    bool startProgram = false; // RunProgram is due
};

// The report for a run with the given failures (as collected, not yet
// finalised). runProgramExists tells whether the file RunProgram is there.
TFinalReport ComposeFinalReport(const setup::TSetupProfile& profile,
                                const TInstallFailures& failures, bool runProgramExists);

// A collected failure list as the report shows it: the heading, the entries
// without the last ", ", and ".\r\n"; empty stays empty.
std::string FinalisedFailureList(const std::string& heading, std::string_view list);

} // namespace engine
