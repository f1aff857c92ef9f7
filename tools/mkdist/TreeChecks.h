#pragma once
// What a distributor would want to know about a product tree that the
// installer takes without a word: shortcuts of the product whose files the
// tree does not hold (the installer then makes no shortcut), [ExcludeDir]
// folders the tree does not have (they leave nothing out), and paths too long
// for Windows below the default target (the installer could not place those
// files). Pure: the tree in, warnings (UTF-8) out.
#include "ProductTree.h"
#include "SettingsCheck.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mkdist {

// The longest path Windows takes without its long-path prefix: MAX_PATH (260)
// less the terminating zero.
inline constexpr std::size_t kMaxWindowsPath = 259;

// The Program Files folder of a 32-bit program on 64-bit Windows, the
// longest of the usual ones, for the default target.
inline constexpr std::string_view kProgramFilesDir = "C:\\Program Files (x86)";

std::vector<std::string> CheckShortcutTargets(const ProductTree& tree);

// The settings' ExcludeDir folders that are no top-level folder holding files.
std::vector<SettingsWarning> CheckExcludeDirs(const ProductTree& tree,
                                              const std::vector<ExcludeDirSetting>& excludeDirs);

// The target the setup program offers (CP1251): the settings' InstallDir with
// %ProgramFilesDir% replaced, or the product's default below Program Files.
std::string DefaultTarget(const std::optional<std::string>& installDir);

// Files whose path in the installer's staging folder below target (CP1251)
// would be longer than kMaxWindowsPath: the first few by name, then how many
// more.
std::vector<std::string> CheckPathLengths(const ProductTree& tree, std::string_view target);

} // namespace mkdist
