#pragma once
// The setup's Russian texts are written readably in the (UTF-8) source and
// become the CP1251 strings the program works with here, once, when used.
#include "platform/CodePage.h"

#include <string>
#include <string_view>

namespace setup {

inline std::string Ru(std::u8string_view utf8) {
    return platform::Utf8ToCp1251(
        std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

} // namespace setup
