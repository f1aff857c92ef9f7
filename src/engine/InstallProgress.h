#pragma once
// The progress bar of an installation: a hundred steps for each archive
// volume, then five for each shortcut of the profile.

namespace engine {

inline constexpr int kStepsPerArchive = 100;
inline constexpr int kStepsPerShortcut = 5;

constexpr int ProgressMaximum(int archiveCount, int linkCount) {
    return archiveCount * kStepsPerArchive + linkCount * kStepsPerShortcut;
}

// The position while volume currentArchive (1-based) is percent done.
constexpr int ArchiveProgress(int currentArchive, int percent) {
    return (currentArchive - 1) * kStepsPerArchive + percent;
}

} // namespace engine
