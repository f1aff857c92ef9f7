#pragma once
// A setup "executable" in a scratch directory, with the files a test puts
// beside it, and the profile built for it against the real system.
#include "platform/ScratchDir.h"
#include "profile/SetupProfile.h"

#include <fstream>
#include <string>

namespace testing_support {

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SetupDir {
public:
    // The executable's path; the file itself is not needed.
    std::string ExePath() const { return dir_ / "setup.exe"; }
    std::string operator/(std::string_view name) const { return dir_ / name; }
    const std::string& Path() const { return dir_.Path(); }

    void WriteSettings(const std::string& bytes) const { WriteBytes(dir_ / "setup.ini", bytes); }
    setup::TSetupProfile Build() const { return setup::BuildSetupProfile(ExePath()); }

private:
    ScratchDir dir_;
};

} // namespace testing_support
