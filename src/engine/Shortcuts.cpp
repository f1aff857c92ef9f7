#include "engine/Shortcuts.h"

#include "engine/EngineTexts.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/ShellLink.h"
#include "platform/TextCase.h"

namespace engine {

bool RegisterFileType(const setup::TFileExt& type) {
    const std::string program = type.ProgramDir + "\\" + type.ProgramFile;
    const std::pair<std::string, std::string> values[] = {
        {"." + type.Ext, type.Ext},
        {type.Ext, type.Description},
        {type.Ext + "\\DefaultIcon", program + "," + std::to_string(type.IconIndex)},
        {type.Ext + "\\Shell", "Open"},
        {type.Ext + "\\Shell\\Open", "Open"},
        {type.Ext + "\\Shell\\Open\\command", "\"" + program + "\" \"%1\""},
    };
    for (const auto& [key, value] : values) {
        if (!platform::WriteRegistryString(platform::RegistryRoot::ClassesRoot, key, "", value)) {
            return false;
        }
    }
    return true;
}

bool CreateShellLink(const std::string& target, const std::string& arguments,
                     const std::string& workDir, const std::string& linkPath) {
    // Shortcut files are saved under paths of at most 199 characters; a
    // longer one is not created rather than created under a cut name.
    if (linkPath.size() > kLinkPathLimit) {
        return false;
    }
    return platform::CreateShellLink({target, arguments, workDir}, linkPath);
}

bool CreateProgramGroup(const setup::TSetupProfile& profile, TInstallFailures& failures) {
    if (!profile.StartMenu) {
        return false;
    }
    const std::string group = profile.ProgramsDir + profile.ProgramGroup;
    if (platform::DirExists(group)) {
        return false;
    }
    if (!platform::MakeDir(group)) {
        failures.GroupFailure = GroupFailureSentence(profile);
        return false;
    }
    return true;
}

bool IsShortcutSwitchedOff(const setup::TSetupProfile& profile, const setup::TLink& link) {
    const std::string folder = platform::UpperCaseCp1251(link.Folder);
    if (!profile.Desktop && folder == platform::UpperCaseCp1251(profile.DesktopDir)) {
        return true;
    }
    // An empty ProgramsDir (the shell did not name one) occurs nowhere.
    return !profile.StartMenu && !profile.ProgramsDir.empty() &&
           folder.find(platform::UpperCaseCp1251(profile.ProgramsDir)) != std::string::npos;
}

} // namespace engine
