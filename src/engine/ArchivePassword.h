#pragma once
// The password of the product's archives. It ships inside setup.exe and is no
// secret; it only keeps the archives from being opened by accident. Portable,
// without any Windows header: the distribution builder encrypts with it too.

namespace engine {

inline constexpr const char* kArchivePassword = "0653472655953398029560496275553107";

} // namespace engine
