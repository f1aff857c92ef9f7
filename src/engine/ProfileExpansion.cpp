#include "engine/ProfileExpansion.h"

#include "profile/Macros.h"
#include "profile/TextTrim.h"

namespace engine {

void ExpandProfilePaths(setup::TSetupProfile& p) {
    const auto expand = [&p](std::string& field) {
        field = setup::ExpandInstallDirMacro(p, field);
    };
    expand(p.RunProgram);
    expand(p.RunDir);
    p.Params = std::string(
        setup::TrimText(setup::ExpandStartDirMacro(p, setup::ExpandInstallDirMacro(p, p.Params))));
    if (!p.Params.empty()) {
        p.RunParams = p.Params;
    } else {
        expand(p.RunParams);
    }
    for (int i = 0; i < p.CreatedDirCount; ++i) {
        expand(p.CreatedDirs[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < p.LinkCount; ++i) {
        setup::TLink& link = p.Links[static_cast<std::size_t>(i)];
        expand(link.Target);
        expand(link.Arguments);
        expand(link.WorkDir);
        expand(link.Folder);
    }
    for (int i = 0; i < p.FileExtCount; ++i) {
        expand(p.FileExts[static_cast<std::size_t>(i)].ProgramDir);
    }
}

} // namespace engine
